// How the editing view draws the model's selection marks and outlines on its back buffer: the
// model's drawing interfaces over a QPainter. Everything is cut to the repainted rectangle
// before it reaches the painter, so the far coordinates of objects placed anywhere in the
// 32-bit range never do.
#pragma once

#include "model/element/LineCanvas.h"
#include "model/object/MarkCanvas.h"

#include <QList>
#include <QPointF>
#include <QRect>

class QPainter;

class CPainterMarkCanvas : public CMarkCanvas {
public:
    // `clip` in the painter's coordinates.
    CPainterMarkCanvas(QPainter& painter, const QRect& clip) : m_Painter(painter), m_Clip(clip) {}

    void FillRect(const RECT& rect, COLORREF colour) override;
    void FillEllipse(const RECT& rect, COLORREF colour) override;
    void DrawDottedLine(POINT from, POINT to, COLORREF colour) override;
    void DrawIcon(int iconId, const RECT& rect) override;

private:
    QPainter& m_Painter;
    QRect m_Clip;
};

// Lines with the painter's pen and composition mode as the caller set them. Connected lines
// are drawn as one polyline, so an inverting pen does not invert their joints twice.
class CPainterLineCanvas : public CLineCanvas {
public:
    CPainterLineCanvas(QPainter& painter, const QRect& clip) : m_Painter(painter), m_Clip(clip) {}
    ~CPainterLineCanvas() override { Flush(); }

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    // Draws the polyline collected so far.
    void Flush();

private:
    QPainter& m_Painter;
    QRect m_Clip;
    POINT m_Current{0, 0};
    QList<QPointF> m_Polyline;
};

// A tool's rubber band: one-pixel lines that invert what lies under them, cut to the painter's
// clip. The painter's state is saved while the canvas lives and restored after its last line.
class CFeedbackCanvas : public CPainterLineCanvas {
public:
    explicit CFeedbackCanvas(QPainter& painter);
    ~CFeedbackCanvas() override;
    CFeedbackCanvas(const CFeedbackCanvas&) = delete;
    CFeedbackCanvas& operator=(const CFeedbackCanvas&) = delete;

private:
    QPainter& m_Saved;
};

// The part of the segment inside the rectangle (edges included); false when none.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, const QRect& rect);
// The rectangle (right and bottom exclusive) cut to the clip; empty when they do not meet.
QRect ClipRect(const RECT& rect, const QRect& clip);
