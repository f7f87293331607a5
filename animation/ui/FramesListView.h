// CFramesListView: the frames list: one 100-pixel row per frame with its number, a thumbnail and
// its delay, in a column 86 pixels wide. It keeps the frames selection (mouse clicks, with Ctrl
// and Shift), repaints at every change of it, and carries out the frame commands of the Frame
// menu and the frame toolbar.
#pragma once

#include "model/document/DocView.h"
#include "model/frame/FramesSelection.h"
#include "widgets/DocViewRegistration.h"

#include <QAbstractScrollArea>
#include <QPixmap>

class CVantoraDoc;

class CFramesListView : public QAbstractScrollArea, public IFramesListView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 100;
    static constexpr int kCellWidth = 86;

    explicit CFramesListView(QWidget* parent = nullptr);
    ~CFramesListView() override;

    CFramesSelection& GetSelection() override { return m_Selection; }
    // Hint 1: the frames changed (scroll size, all rows); hint 2: the row of that frame; hint 3:
    // all rows. The list scrolls to the frame a hint 1 makes current, and to a frame that hint 2
    // brings to the editing view.
    void OnUpdate(IDocView* sender, int hint, CAnimFrame* frame) override;
    void Invalidate() override;

    // The frame commands.
    void AddFrame();
    void AddFramesFromFiles();
    void DuplicateFrames();
    void DeleteFrames();
    void ReverseOrder();
    void MoveToFirst();
    void MoveToLast();
    void MoveToPrevious();
    void MoveToNext();

    // The row of the selection's anchor (the fixed end of a Shift range); -1 when none.
    int GetAnchor() const;
    // The texts of a row: "Frame #<row + 1>" and the delay in seconds.
    static QString RowTitle(int row);
    static QString DelayText(int delay);
    // The row's cell and its picture area, in the viewport's coordinates.
    QRect CellRect(int row) const;
    QRect PictureRect(int row) const;
    // The row at a viewport point; -1 outside the client area or below the last row.
    int RowAt(const QPoint& point) const;

signals:
    // The selection changed (a frame joined or left it).
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateScrollSizes();
    void DrawRow(QPainter& painter, int row, CAnimFrame* frame, const CVantoraDoc& doc);
    void RepaintRow(int row);
    // Scrolls the least that shows the whole row (its top when the list is lower than a row).
    void ScrollToRow(int row);
    // The frame the other views show now follows `frame`: its row scrolls into view when it is a
    // new one, or always when `always`.
    void FollowShownFrame(CAnimFrame* frame, bool always);
    void SelectRange(int row);

    CFramesSelection m_Selection;
    QPixmap m_Clock;
    // The frame last scrolled to, held so that it is never mistaken for a new one.
    CAnimFrame* m_pShownFrame = nullptr;
    CDocViewRegistration m_Registration{this};
};
