/*
 * Paints a filled path into an 8-bit image: the rasterised coverage scales one grey level, and
 * each pixel keeps the larger of its old value and the new one.
 */
#include "qel/vector/AreaRaster.h"
#include "qel/vector/DibView.h"
#include "qel/vector/PixelOps.h"
#include "qel/vector/QelVectorRender.h"

#include <algorithm>
#include <vector>

namespace QelVecLib {

using namespace detail;

void FillGrayScaleShape(BITMAPINFOHEADER* dst, CQelPathStorage& path, const CQelTransMatrix& matrix,
                        DWORD color) {
    DibView view;
    std::vector<Vertex> outline;
    if (!ViewDib8(dst, view) || !CollectFill(path, matrix, outline))
        return;
    const unsigned level = color & 0xFF;
    AreaRaster area;
    area.Add(outline, view.width, view.height);
    area.Sweep(view.width, view.height,
               [&](int y, int x, int len, const agg::int8u* covers, unsigned cover) {
                   BYTE* p = view.Row(y) + x;
                   for (int i = 0; i < len; ++i) {
                       const BYTE g =
                           static_cast<BYTE>(Div255(level * (covers ? covers[i] : cover)));
                       // Level 200 at coverage 128 gives 100: a pixel holding 40 rises to 100, one
                       // holding 150 stays. Overlapping shapes therefore do not add up, and their
                       // order does not matter.
                       p[i] = std::max(p[i], g);
                   }
               });
}

} // namespace QelVecLib
