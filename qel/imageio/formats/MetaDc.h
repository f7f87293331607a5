// The drawing state of a metafile player, shared by the WMF and EMF readers: the mapping from
// logical coordinates to picture pixels (world transform, map mode, window and viewport), the
// object table of pens and brushes, the saved states, the current position and the path
// bracket. Drawing calls take logical coordinates and paint through the canvas.
#pragma once

#include "qel/imageio/formats/MetaCanvas.h"

#include <vector>

namespace QelFormats {

// Map modes, numbered as on Windows.
enum MetaMapMode {
    kMapText = 1,
    kMapLoMetric = 2,
    kMapHiMetric = 3,
    kMapLoEnglish = 4,
    kMapHiEnglish = 5,
    kMapTwips = 6,
    kMapIsotropic = 7,
    kMapAnisotropic = 8,
};

struct MetaPen {
    bool visible = true;
    double width = 0;      // logical units; 0 draws one pixel wide
    bool cosmetic = false; // always one pixel wide
    COLORREF color = 0;
};

struct MetaBrush {
    bool visible = true;
    COLORREF color = RGB(255, 255, 255);
};

struct MetaObject {
    enum Kind { kEmpty, kPen, kBrush, kOther };
    MetaObject() = default;
    MetaObject(Kind k) : kind(k) {}

    Kind kind = kEmpty;
    MetaPen pen;
    MetaBrush brush;
};

struct MetaMapping {
    int mapMode = kMapText;
    double winOrgX = 0, winOrgY = 0, winExtX = 1, winExtY = 1;
    double vpOrgX = 0, vpOrgY = 0, vpExtX = 1, vpExtY = 1;
    agg::trans_affine world;           // logical to page (identity in WMF)
    agg::trans_affine deviceToPicture; // set by the reader
    double pixelsPerMmX = 96 / 25.4;   // reference device of the metric modes
    double pixelsPerMmY = 96 / 25.4;

    agg::trans_affine LogicalToPicture() const;
    // Sets the window's (or the viewport's) extent; a zero extent, or any in a fixed map mode,
    // is ignored.
    void SetExtent(bool window, double x, double y);
    // Multiplies the window's (or the viewport's) extent by xNum / xDen and yNum / yDen; ignored
    // when a term is zero.
    void ScaleExtent(bool window, double xNum, double xDen, double yNum, double yDen);
};

struct MetaDcState {
    MetaMapping map;
    MetaPen pen;
    MetaBrush brush;
    bool alternateFill = true;
    PointD position; // logical
};

class MetaDc {
public:
    explicit MetaDc(MetaCanvas& canvas) : m_canvas(canvas) {}

    MetaDcState& State() { return m_state; }
    MetaMapping& Map() { return m_state.map; }

    void SaveDc();
    // n < 0: back by -n saved states; n > 0: back to the n-th saved state. Out of range: nothing.
    void RestoreDc(int n);

    void SetObjectTableSize(size_t count) { m_objects.assign(count, {}); }
    size_t ObjectTableSize() const { return m_objects.size(); }
    // Stores at an index (EMF); false when outside the table.
    bool PutObject(size_t index, const MetaObject& object);
    // Stores in the lowest free slot (WMF); false when the table is full.
    bool AddObject(const MetaObject& object);
    void SelectObject(size_t index);
    void DeleteObject(size_t index);
    void SelectPen(const MetaPen& pen) { m_state.pen = pen; }
    void SelectBrush(const MetaBrush& brush) { m_state.brush = brush; }

    void Polygons(const std::vector<PointList>& polygons);
    void Polylines(const std::vector<PointList>& lines);
    // Continues from the current position through the points (lines or Bezier segments).
    void PolylineTo(const PointList& points);
    void PolyBezier(const PointList& points); // start point, then three points per segment
    void PolyBezierTo(const PointList& points);
    void MoveTo(PointD p);
    void LineTo(PointD p);
    void Rectangle(const BoxD& box);
    void Ellipse(const BoxD& box);
    void RoundRect(const BoxD& box, double cornerWidth, double cornerHeight);
    // Fills the box with the brush and no outline (a pattern copy).
    void PatternFill(const BoxD& box);
    // Draws srcRect of the 32-bit image (top-down pixels) stretched onto the logical box. A
    // canvas that measures takes no image.
    bool Measuring() const { return m_canvas.Measuring(); }
    void DrawImage(const BITMAPINFOHEADER* image, const BoxD& srcRect, const BoxD& dest);

    void BeginPath();
    void EndPath() { m_recording = false; }
    void AbortPath();
    void CloseFigure();
    void FillPath() { PaintPath(true, false); }
    void StrokePath() { PaintPath(false, true); }
    void StrokeAndFillPath() { PaintPath(true, true); }

private:
    PointD ToPicture(PointD p, const agg::trans_affine& m) const;
    PointList ToPicture(const PointList& points, const agg::trans_affine& m) const;
    double PictureScale(const agg::trans_affine& m) const;
    double PenWidth(const agg::trans_affine& m) const;
    // Fill, then outline, of closed figures in picture pixels.
    void PaintClosed(std::vector<PointList> figures);
    void PaintPath(bool fill, bool stroke);
    // Adds a figure to the path (when recording) or paints it.
    void Emit(PointList pictureFigure, bool closed);
    Figure& CurrentPathFigure();
    // Counts points into the path; false once the path is full.
    bool PathHasRoom(size_t points);

    MetaCanvas& m_canvas;
    MetaDcState m_state;
    std::vector<MetaDcState> m_saved;
    std::vector<MetaObject> m_objects;
    bool m_recording = false;
    std::vector<Figure> m_path; // picture pixels
    size_t m_pathPoints = 0;
    bool m_figureOpen = false;
};

} // namespace QelFormats
