// Clip copies and affine image placement: the clip path is rasterised once, and every covered
// pixel takes a source pixel (or the bilinear sample of its source point) by its coverage.
#include "qel/vector/AreaRaster.h"
#include "qel/vector/Compose.h"
#include "qel/vector/QelVectorRender.h"
#include "qel/vector/Sampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace QelVecLib {

using namespace detail;

namespace {

// Share of the footprint [c - half, c + half] inside [0, size]; a vanishing footprint counts
// as wholly inside or outside.
double InsideShare(double c, double half, double size) {
    // Negated so that a NaN extent takes this branch as well; a NaN centre then fails both
    // comparisons and counts as outside.
    if (!(half > 1e-9))
        return c >= 0.0 && c <= size ? 1.0 : 0.0;
    // With c = 0.25, half = 0.5 and size = 10 the footprint runs from -0.25 to 0.75, lo becomes 0
    // and the share is 0.75. A footprint wholly outside puts hi below lo, which the clamp turns
    // into 0.
    const double lo = std::max(c - half, 0.0);
    const double hi = std::min(c + half, size);
    return ClampD((hi - lo) / (2.0 * half), 0.0, 1.0);
}

} // namespace

// Copies the pixels of src under the path to the same positions in dst. FALSE means an image was
// refused or the sizes differ; a path that CollectFill refuses still gives TRUE, with dst
// unchanged.
BOOL BuildClipDIB(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src, CQelPathStorage& path) {
    DibView to, from;
    if (!ViewDib32(dst, to) || !ViewDib32(src, from) || to.width != from.width ||
        to.height != from.height)
        return FALSE;
    std::vector<Vertex> outline;
    if (!CollectFill(path, agg::trans_affine(), outline))
        return TRUE;
    AreaRaster area;
    area.Add(outline, to.width, to.height);
    area.Sweep(to.width, to.height,
               [&](int y, int x, int len, const agg::int8u* covers, unsigned cover) {
                   BYTE* d = to.Row(y) + size_t(x) * 4;
                   const BYTE* s = from.Row(y) + size_t(x) * 4;
                   // Mix returns the source pixel at coverage 255, so copying the run whole gives
                   // the same result.
                   if (!covers && cover == 255) {
                       std::memcpy(d, s, size_t(len) * 4);
                       return;
                   }
                   for (int i = 0; i < len; ++i, d += 4, s += 4)
                       Store32(d, Mix(Load32(d), Load32(s), covers ? covers[i] : cover));
               });
    return TRUE;
}

// inverse takes destination pixels to source positions, while clipMatrix takes the clip path to
// destination pixels.
void TransformImage(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src,
                    const CQelTransMatrix& inverse, CQelPathStorage& clipPath,
                    const CQelTransMatrix& clipMatrix, int /*mode*/, int flag) {
    DibView to, from;
    if (!ViewDib32(dst, to) || !ViewDib32(src, from) || !MatrixFinite(inverse))
        return;
    std::vector<Vertex> outline;
    if (!CollectFill(clipPath, clipMatrix, outline))
        return;
    AreaRaster area;
    area.Add(outline, to.width, to.height);
    const ImageSampler sampler(from);
    // Half the source extent of a destination pixel along each source axis.
    const double hu = 0.5 * (std::fabs(inverse.sx) + std::fabs(inverse.shx));
    const double hv = 0.5 * (std::fabs(inverse.shy) + std::fabs(inverse.sy));
    const double w = from.width, h = from.height;
    std::vector<uint32_t> buffer;
    // Where a footprint misses the source the generated alpha is 0: Mix then makes a fully covered
    // pixel transparent, while Over leaves it as it was.
    PaintSpans(area, to, flag ? Op::Mix : Op::Over, buffer,
               [&](int y, int x, int len, uint32_t* out) {
                   const AffineWalk walk(inverse, x, y);
                   for (int i = 0; i < len; ++i) {
                       const double u = walk.u + i * walk.du;
                       const double v = walk.v + i * walk.dv;
                       const uint32_t s = sampler.Clamped(u, v);
                       const double share = InsideShare(u, hu, w) * InsideShare(v, hv, h);
                       const unsigned e = static_cast<unsigned>(share * 255.0 + 0.5);
                       // Only alpha is scaled, so the colour does not darken at the image edge: a
                       // share of 0.5 gives e = 128, and an opaque sample leaves with alpha 128.
                       out[i] = e == 255 ? s : (s & 0x00FFFFFF) | (Div255(Alpha(s) * e) << 24);
                   }
               });
}

void TransformImageToFill(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src,
                          const CQelTransMatrix& placement) {
    if (!dst)
        return;
    // placement maps source to destination and TransformImage needs the opposite; should the
    // inversion give a coefficient that is not finite, dst stays untouched.
    CQelTransMatrix inverse = placement;
    inverse.Invert();
    CQelPathStorage clip;
    const double w = dst->biWidth, h = dst->biHeight;
    clip.move_to(0, 0);
    clip.line_to(w, 0);
    clip.line_to(w, h);
    clip.line_to(0, h);
    clip.close_polygon();
    TransformImage(dst, src, inverse, clip, CQelTransMatrix(), 5, 1);
}

} // namespace QelVecLib
