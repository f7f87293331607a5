// CGradientEditorWnd: the gradient editor's bar. The gradient is drawn over the checkerboard,
// colour stops hang below the bar, transparency stops stand above it. Clicks select stops or
// the midpoints beside the selected stop, or add stops in the strips above and below the bar;
// drags move them, and dragging a stop off the control deletes it while its list keeps two.
#pragma once

#include "dib/DibHelpers.h"
#include "qel/transform/QelGradientColorsDefine.h"

#include <QImage>
#include <QWidget>

class CGradientEditorDlg;

class CGradientEditorWnd : public QWidget {
    Q_OBJECT
public:
    // Narrower or lower than this, the bar has no width or height and the mouse does nothing.
    static constexpr int kMinWidth = 17;
    static constexpr int kMinHeight = 47;

    explicit CGradientEditorWnd(QWidget* parent = nullptr, int id = 1496);

    int GetDlgCtrlID() const { return m_nID; }

    // Renders the bar picture again; FALSE when no picture could be made.
    BOOL BuildPreview();
    // The bar's picture: the gradient over the checkerboard, kept until the gradient or the
    // size changes.
    const QImage& GetPreviewImage() const { return m_Preview; }
    // Edits of the selected stop or midpoint from the dialog's fields; FALSE without one.
    BOOL SetStopColor(COLORREF color);
    BOOL SetColorLocation(int value);
    BOOL SetOpacity(int value);
    BOOL SetTranspLocation(int value);
    // Removes the selected stop while its list keeps at least two; FALSE otherwise.
    BOOL DeleteColorStop();
    BOOL DeleteTranspStop();
    // Shows the selection in the dialog's fields; FALSE when the parent is not the dialog.
    BOOL ShowSelection();

    // The gradient bar (client area less 8 pixels left and right, 23 top and bottom), with the
    // right and bottom edges outside it.
    QRect BarRect() const;
    // Where a stop at the position lies along the bar.
    int StopX(LONG position) const;
    // The position of a point x on the bar; 0 without a bar.
    LONG PositionAt(int x) const;
    // Where the midpoint before stop b of the list lies (between stops b - 1 and b).
    int ColorMidpointX(int b) const;
    int TranspMidpointX(int b) const;

    CQelGradientColorsDefine m_Gradient;
    int m_nSelColor = -1;
    int m_nSelTransp = -1;
    // -1 the stop itself; 0 the midpoint before the selected stop, 1 the one after it.
    int m_nSelMidpoint = -1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool HasBar() const;
    CGradientEditorDlg* Dialog() const;
    BOOL ShowColorStop();
    BOOL ShowTranspStop();
    BOOL ShowColorMidpoint();
    BOOL ShowTranspMidpoint();
    // The stop under the point whose box centre is nearest, -1 for none.
    int HitColorStop(QPoint point) const;
    int HitTranspStop(QPoint point) const;
    // The midpoint beside the selected stop under the point: 0 before, 1 after, -1 none.
    int HitMidpoint(QPoint point, bool color) const;
    bool AddColorStop(QPoint point);
    bool AddTranspStop(QPoint point);
    void DragStop(QPoint point);
    void DragMidpoint(QPoint point);
    void Changed();

    int m_nID;
    QImage m_Preview;
};
