// The picture a metafile is played into: a transparent 32-bit image painted by the vector
// library. Every figure arrives in picture pixels; it is clipped to a margin around the picture
// first, so far-off or huge coordinates reach the rasteriser as small, finite numbers.
#pragma once

#include "dib/DibHelpers.h"
#include "qel/imageio/formats/MetaGeometry.h"
#include "qel/imageio/formats/RasterImage.h"
#include "qel/vector/QelVectorRender.h"

namespace QelFormats {

class MetaCanvas {
public:
    bool Create(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Fills the polygons together (non-zero winding, or nested even-odd when evenOdd is set).
    void Fill(std::vector<PointList> polygons, COLORREF color, bool evenOdd);
    // Strokes the figures with round joins and caps, width in picture pixels.
    void Stroke(const std::vector<Figure>& figures, double width, COLORREF color);
    // Draws a 32-bit image into the parallelogram that srcToPicture maps its pixel rectangle
    // (srcRect, in top-down image pixels) onto.
    void DrawImage(const BITMAPINFOHEADER* image, const BoxD& srcRect,
                   const agg::trans_affine& srcToPicture);

    // Moves the picture into out (top-down, with alpha); false when nothing was created.
    bool TakeResult(RasterImage& out);

private:
    BoxD MarginBox(double extra) const;

    DibPtr m_dib;
    int m_width = 0;
    int m_height = 0;
};

} // namespace QelFormats
