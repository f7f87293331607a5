/*
 * Makes a transparent image of the wanted size and has the vector library fill a rectangle
 * covering all of it with the resampled source.
 */
#include "model/element/StretchDib.h"

#include "dib/Compositing.h"
#include "dib/DibHelpers.h"
#include "qel/vector/QelVectorRender.h"

using namespace QelVecLib;

BITMAPINFOHEADER* StretchDib(const BITMAPINFOHEADER* source, int width, int height, int mode) {
    if (!source || source->biBitCount != 32 || source->biWidth <= 0 || source->biHeight <= 0 ||
        width <= 0 || height <= 0)
        return nullptr;
    DibPtr out(CreateTransparentDib(width, height));
    if (!out)
        return nullptr;
    // The transform needs the way back from result to source: stretching 100 pixels to 200 gives
    // scale 2, inverted to 0.5, so x 150 reads source x 75.
    CQelTransMatrix inverse =
        CQelTransMatrixScaling(double(width) / source->biWidth, double(height) / source->biHeight);
    inverse.Invert();
    CQelPathStorage rect;
    rect.move_to(0, 0);
    rect.line_to(width, 0);
    rect.line_to(width, height);
    rect.line_to(0, height);
    rect.end_poly(agg::path_flags_close);
    TransformImage(out.get(), source, inverse, rect, CQelTransMatrix(), mode, 1);
    return out.release();
}
