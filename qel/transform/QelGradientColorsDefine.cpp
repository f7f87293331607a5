/*
 * Resizes, extends and compares the two stop lists of a gradient, and replaces its table. Position
 * order and growth are left to the insert calls, whose index or -1 becomes true or false here.
 */
#include "qel/transform/QelGradientColorsDefine.h"

#include <algorithm>

bool CQelGradientColorsDefine::SetSize(SHORT colorRoom, SHORT transparencyRoom) {
    // Both rooms are checked before either list is reset, so a refused call leaves all stops in
    // place.
    if (colorRoom < 0 || transparencyRoom < 0)
        return false;
    m_ColorStops.Reset(colorRoom);
    m_TranspStops.Reset(transparencyRoom);
    return true;
}

bool CQelGradientColorsDefine::AddColorStop(const QelGradientColorStop& stop) {
    return InsertColorStop(stop) >= 0;
}

bool CQelGradientColorsDefine::AddTransparencyStop(const QelGradientTransparencyStop& stop) {
    return InsertTransparencyStop(stop) >= 0;
}

bool CQelGradientColorsDefine::operator==(const CQelGradientColorsDefine& other) const {
    // The four-iterator std::equal also compares lengths, so lists of different counts are
    // unequal.
    return m_dwHeader == other.m_dwHeader && m_Table == other.m_Table &&
           std::equal(m_ColorStops.begin(), m_ColorStops.end(), other.m_ColorStops.begin(),
                      other.m_ColorStops.end()) &&
           std::equal(m_TranspStops.begin(), m_TranspStops.end(), other.m_TranspStops.begin(),
                      other.m_TranspStops.end());
}

bool CQelGradientColorsDefine::SetTable(std::vector<WORD> table) {
    if (table.size() > kMaxTableLength)
        return false;
    m_Table = std::move(table);
    return true;
}
