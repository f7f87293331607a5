// A gradient: colour stops and transparency (opacity) stops, each list sorted by position along
// a line of 4096 units, with the definition's own file record.
#pragma once

#include "qel/transform/QelGradientStops.h"
#include "qel/transform/QelStopList.h"

#include <vector>

class CFile;

class CQelGradientColorsDefine {
public:
    // Entries a full stop array grows by unless SetGrowth says otherwise.
    static constexpr SHORT kDefaultGrowth = 4;
    // Longest table the file record holds.
    static constexpr size_t kMaxTableLength = 65536;

    // No stops, no table.
    CQelGradientColorsDefine() = default;
    CQelGradientColorsDefine(const CQelGradientColorsDefine& other) = default;
    CQelGradientColorsDefine& operator=(const CQelGradientColorsDefine& other) = default;
    ~CQelGradientColorsDefine() = default;

    // Drops every stop and makes room for the given numbers of stops; false for a negative room.
    bool SetSize(SHORT colorRoom, SHORT transparencyRoom);
    // Add a stop in position order (behind stops at the same position); false when the list is
    // at its 16-bit limit.
    bool AddColorStop(const QelGradientColorStop& stop);
    bool AddTransparencyStop(const QelGradientTransparencyStop& stop);
    // Deep copy of every field: header value, table, both stop lists with their capacities, growth.
    void Copy(const CQelGradientColorsDefine& other) { *this = other; }
    void CopyFrom(const CQelGradientColorsDefine& other) { *this = other; }
    void CopyTo(CQelGradientColorsDefine& other) const { other = *this; }
    // Equal header value, table and stops (capacities and growth are not content).
    bool operator==(const CQelGradientColorsDefine& other) const;

    // The definition's own record (layout in QelGradientRecord.cpp). Saving2000 returns the bytes
    // written; Loading2000 the bytes read, or 0 for a short or malformed record, which leaves the
    // definition unchanged.
    int Saving2000(CFile& file) const;
    int Loading2000(CFile& file);

    BOOL HasColorStopAt(LONG position) const { return m_ColorStops.HasAt(position); }
    BOOL HasTransparencyStopAt(LONG position) const { return m_TranspStops.HasAt(position); }
    // Insert in position order, behind stops at the same position; the new stop's index, or -1
    // when the list is at its 16-bit limit. A full array grows by the growth (at least 1).
    int InsertColorStop(const QelGradientColorStop& stop) {
        return m_ColorStops.Insert(stop, m_nGrowth);
    }
    int InsertTransparencyStop(const QelGradientTransparencyStop& stop) {
        return m_TranspStops.Insert(stop, m_nGrowth);
    }
    // FALSE for an index outside the list; no minimum number of stops is kept.
    BOOL RemoveColorStop(int index) { return m_ColorStops.Remove(index); }
    BOOL RemoveTransparencyStop(int index) { return m_TranspStops.Remove(index); }
    // Moves a stop to a new position: -1 for an index outside the list, the index unchanged when
    // the stop is there already or another stop of the list holds that position, else the new
    // index of the stop.
    int MoveColorStop(int index, LONG position) {
        return m_ColorStops.Move(index, position, m_nGrowth);
    }
    int MoveTransparencyStop(int index, LONG position) {
        return m_TranspStops.Move(index, position, m_nGrowth);
    }

    int GetColorStopCount() const { return m_ColorStops.Count(); }
    int GetTransparencyStopCount() const { return m_TranspStops.Count(); }
    int GetColorStopCapacity() const { return m_ColorStops.Capacity(); }
    int GetTransparencyStopCapacity() const { return m_TranspStops.Capacity(); }
    // Stop i of a list; i must lie below its count. Changing a position through these
    // references can unsort the list: use the Move operations for that.
    const QelGradientColorStop& GetColorStop(int i) const { return m_ColorStops[i]; }
    QelGradientColorStop& GetColorStop(int i) { return m_ColorStops[i]; }
    const QelGradientTransparencyStop& GetTransparencyStop(int i) const { return m_TranspStops[i]; }
    QelGradientTransparencyStop& GetTransparencyStop(int i) { return m_TranspStops[i]; }

    SHORT GetGrowth() const { return m_nGrowth; }
    void SetGrowth(SHORT growth) { m_nGrowth = growth; }
    // A value and a 16-bit table kept with the definition, stored and copied; the library
    // does not read them.
    DWORD GetHeaderValue() const { return m_dwHeader; }
    void SetHeaderValue(DWORD value) { m_dwHeader = value; }
    const std::vector<WORD>& GetTable() const { return m_Table; }
    // False, and the table unchanged, when it is longer than kMaxTableLength.
    bool SetTable(std::vector<WORD> table);

private:
    DWORD m_dwHeader = 0;
    std::vector<WORD> m_Table;
    QelStopList<QelGradientColorStop> m_ColorStops;
    QelStopList<QelGradientTransparencyStop> m_TranspStops;
    SHORT m_nGrowth = kDefaultGrowth;
};
