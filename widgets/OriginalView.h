// COriginalView: the scroll view that shows the banner at a zoom, centred in the window with a
// margin of 2 pixels. The editing view and the effects preview derive from it; it draws
// nothing itself, and its viewport is opaque (the derived views paint every pixel).
#pragma once

#include "platform/WinTypes.h"

#include <QAbstractScrollArea>
#include <QPoint>

class COriginalView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit COriginalView(QWidget* parent = nullptr);

    // A zoom code: 1 actual size, 2..8 enlarged n times, -2..-8 reduced to 1/n.
    static bool IsValidZoom(int zoom);

    // The scroll range covers the zoomed banner and 2 pixels each side; FALSE (nothing
    // changed) without a current document.
    BOOL UpdateScrollSizes();
    // Recomputes the banner rectangle; FALSE (nothing changed) without a current document.
    BOOL UpdateImageRect();
    // n for a code n > 0, 1/n for a code -n.
    double GetZoomFactor() const;
    // Stores the code, updates the scroll sizes and the banner rectangle and repaints. A code
    // that is not a zoom code is refused (false, nothing changes).
    bool SetZoom(int zoom);
    int GetZoom() const { return m_nZoom; }

    // A length of the banner at the view's zoom: multiplied by n, or divided by n truncating.
    int ZoomLength(int length) const;
    // Where the zoomed banner lies, in scroll coordinates (right and bottom exclusive).
    const RECT& GetBannerRect() const { return m_rcBanner; }
    // The scroll coordinates shown at the viewport's top-left corner.
    QPoint GetScrollPosition() const;

    // After the document is built: the scroll sizes, then a repaint.
    virtual void OnInitialUpdate();

protected:
    // Called before a new zoom takes effect, from whichever command changes it.
    virtual void OnZoomChanging() {}
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    RECT m_rcBanner = {0, 0, 0, 0};
    int m_nZoom = 1;
};
