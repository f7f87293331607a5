// CTextContent: the outline of a text object (type 1001). It holds formatted text as runs,
// lays them out into lines with an alignment and a line spacing on the screen device context,
// and keeps the glyph outlines as one flattened path whose bounding box starts at (0, 0); the
// origin places it on the banner. The file keeps the runs; the outline is rebuilt from the
// fonts after every change and after loading.
#pragma once

#include "model/outline/BoxPathGear.h"
#include "model/text/TextRunArray.h"

#include <vector>

// Alignments, the values of the Windows text-align flags.
constexpr int32_t TA_LEFT = 0;
constexpr int32_t TA_RIGHT = 2;
constexpr int32_t TA_CENTER = 6;

// One laid-out line: its measure in device pixels and the runs it holds.
struct STextLine {
    LONG width = 0;
    LONG height = 0;
    LONG ascent = 0;
    LONG descent = 0;
    int firstRun = 0;
    int runCount = 0;
};

class CTextContent : public CBoxPathGear {
public:
    // One run "Text" in Arial 32 points with a line break, left aligned; the outline is built.
    CTextContent();
    // The same text with its outline left for Load to build, so that a text read from a file is
    // laid out once; should Load fail, it lays out the default run then.
    static CTextContent* NewToLoad();

    void AddToPath(QelVecLib::CQelPathStorage& path) const override;
    // Same alignment, spacing, origin and runs; the outline is rebuilt.
    CPathGear* Clone() const override;
    // Origin, line spacing, alignment, run count, then the runs; FALSE on any short read (the
    // text is then left as it was). The outline is rebuilt.
    BOOL Load(CFile& file) override;
    BOOL Save(CFile& file) const override;
    BOOL IsEmpty() const override;
    void MoveBy(const POINT* delta) override;
    void CopyFrom(const CPathGear& other) override;
    CUndoCmd* CreateEditCmd(CObjItem* item, const double* scaleX,
                            const double* scaleY) const override;
    COutlinePage* SwitchDimensionPage(CGeneralObjPropertiesBar* parent, CDibObject* drawable,
                                      COutlinePage* current) override;
    // (origin, origin + extent).
    double* GetBounds(double out[4]) const override;
    BOOL IsClosed() const override { return TRUE; }

    // Lays the runs out again and rebuilds the outline and its extent.
    virtual void RebuildOutline();

    // One record per line and the text's size: the widest line and the line heights with the
    // line spacing between them. No runs give one empty line and (0, 0).
    SIZE MeasureLines(HDC hdc, std::vector<STextLine>& lines) const;

    const QelVecLib::CQelPathStorage& GetOutline() const { return m_Outline; }
    double GetExtentWidth() const { return m_dExtentWidth; }
    double GetExtentHeight() const { return m_dExtentHeight; }

    int32_t m_nAlignment = TA_LEFT;
    int32_t m_nLineSpacing = 0; // device pixels between two lines
    CTextRunArray m_Runs;
    double m_dOriginX = 0;
    double m_dOriginY = 0;

protected:
    // Handles while the outline holds glyphs: the extent at the origin.
    bool HasHandleBox() const override;
    SHandleBox GetHandleBox(double scaleX, double scaleY) const override;
    // The origin.
    void MoveBoxTo(double left, double top) override;

private:
    struct SNoLayout {};
    // The fields without building the outline, for Clone.
    explicit CTextContent(SNoLayout);
    // Origin, spacing, alignment and runs from the file; FALSE, nothing changed, on a short read.
    BOOL ReadFields(CFile& file);

    bool m_bLayoutPending = false; // made by NewToLoad and not yet laid out

    QelVecLib::CQelPathStorage m_Outline;
    double m_dExtentWidth = 0;
    double m_dExtentHeight = 0;
};
