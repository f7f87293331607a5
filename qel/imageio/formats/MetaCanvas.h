// The picture a metafile is played into: a transparent 32-bit image painted by the vector
// library. Every figure arrives in picture pixels; it is clipped to a margin around the painted
// area first, so far-off or huge coordinates reach the rasteriser as small, finite numbers.
// A canvas may paint only part of the picture, or first only measure where the drawing lands.
#pragma once

#include "dib/DibHelpers.h"
#include "qel/imageio/formats/MetaGeometry.h"
#include "qel/imageio/formats/MetaPicture.h"
#include "qel/vector/QelVectorRender.h"

namespace QelFormats {

class MetaCanvas {
public:
    // Paints nothing; notes the part of a width x height picture that drawing lands on.
    void Measure(int width, int height);
    // Paints the area of a width x height picture, its bytes counted against the budget; false
    // when the budget is spent (tooBig set) or memory short.
    bool Create(int width, int height, const RECT& area, CQelLoadBudget* budget, bool& tooBig);
    bool Measuring() const { return m_measuring; }
    // The part of the picture drawn on so far while measuring (empty when none).
    const RECT& Drawn() const { return m_drawn; }

    // Fills the polygons together (non-zero winding, or nested even-odd when evenOdd is set).
    void Fill(std::vector<PointList> polygons, COLORREF color, bool evenOdd);
    // Strokes the figures with round joins and caps, width in picture pixels.
    void Stroke(const std::vector<Figure>& figures, double width, COLORREF color);
    // Draws a 32-bit image into the parallelogram that srcToPicture maps its pixel rectangle
    // (srcRect, in top-down image pixels) onto. Measuring takes no image.
    void DrawImage(const BITMAPINFOHEADER* image, const BoxD& srcRect,
                   const agg::trans_affine& srcToPicture);

    // Moves what was painted into the picture.
    void TakeResult(MetaPicture& out);

private:
    BoxD MarginBox(double extra) const;
    // Figures in picture pixels to the painted area's pixels.
    PointList ToArea(const PointList& points) const;
    // Notes the box of the points, grown by extra pixels, as drawn on.
    void NoteDrawn(const PointList& points, double extra);

    DibPtr m_dib;
    CQelBudgetLease m_lease;
    int m_width = 0; // the picture
    int m_height = 0;
    RECT m_area{}; // the painted part
    bool m_measuring = false;
    RECT m_drawn{};
};

} // namespace QelFormats
