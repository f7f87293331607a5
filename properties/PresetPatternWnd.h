// CPresetPatternWnd: a scrolling grid of the thumbnails of one pattern or texture pack, drawn
// from one picture of its pre-rendered sheet, made when the sheet is built. A click on a cell sends
// WM_PRESET_PATTERN_PICKED (the grid's id, the cell's image number) to the pattern page or the
// bevel and texture bar above it; the grid keeps no selection.
//
// CPresetTabSheet: two such grids as the tabs "Sheet1" and "Sheet2". Only the shown grid keeps
// its rendered sheet: the first one's is rendered at creation, and a change of tab frees the
// sheet of the grid it leaves and renders the other's.
#pragma once

#include "properties/PresetSheet.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QTabWidget>

class CPresetPatternWnd : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CPresetPatternWnd(QWidget* parent = nullptr, int id = 0);

    int GetDlgCtrlID() const { return m_nID; }
    CPresetSheet& GetSheet() { return m_Sheet; }
    const CPresetSheet& GetSheet() const { return m_Sheet; }
    // Renders the sheet on the window's face colour (wait cursor meanwhile), lays the cells out
    // and repaints.
    void BuildSheet();
    void FreeSheet();
    // The picture of the sheet the cells are drawn from; null while the sheet is not built.
    const QImage& GetSheetImage() const { return m_SheetImage; }

    // Columns that fit the viewport (at least 1) and the rows they need for the pack.
    void RecalcLayout();
    int GetLayoutColumns() const { return m_nColumns; }
    int GetLayoutRows() const { return m_nRows; }
    // The cell under a point of the viewport, -1 for none (beside the last column, past the
    // last picture).
    int HitTest(QPoint point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int PitchX() const { return m_Sheet.GetCellWidth() + 5; }
    int PitchY() const { return m_Sheet.GetCellHeight() + 5; }

    int m_nID;
    CPresetSheet m_Sheet;
    QImage m_SheetImage;
    int m_nRows = 0;
    int m_nColumns = 0;
};

class CPresetTabSheet : public QTabWidget {
    Q_OBJECT
public:
    // The grids 1080 and 1081 showing the two packs; the first one's sheet is rendered.
    CPresetTabSheet(QWidget* parent, const char* firstPack, const char* secondPack);

    CPresetPatternWnd* GetGrid(int index) const;
    // The tab whose grid holds its rendered sheet.
    int GetActiveSheet() const { return m_nActiveSheet; }

private:
    void OnChangeActiveTab(int index);

    int m_nActiveSheet = 0;
};

// The pattern page's sheet: "BIN_PATTERN1" and "BIN_PATTERN2".
class CTabPatternSheet : public CPresetTabSheet {
    Q_OBJECT
public:
    explicit CTabPatternSheet(QWidget* parent = nullptr);
};

// The bevel and texture bar's sheet: "BIN_TEXTURES1" and "BIN_TEXTURES2".
class CTabTextureSheet : public CPresetTabSheet {
    Q_OBJECT
public:
    explicit CTabTextureSheet(QWidget* parent = nullptr);
};
