// The drop shadow and outer glow of a drawable, shaped from the image's alpha by the
// image-transform library's alpha processes.

#include "dib/Compositing.h"
#include "dib/DibHelpers.h"
#include "model/object/DibObject.h"
#include "qel/transform/QelAlphaProcesses.h"
#include "qel/transform/QelGaussianBlur.h"
#include "qel/transform/QelObjImage.h"

#include <algorithm>
#include <climits>

namespace {

// Threshold of the find-edge step: after a blur of radius k every pixel the blur reached is
// kept, which grows the silhouette by k.
constexpr int kFindEdgeThreshold = 1;

// A new image of the colour with alpha 0, larger than the source by margin on every side, with
// the source's alpha copied in at (margin, margin); null when the size is out of range, the
// source is not a 32-bit image or the allocation fails.
BITMAPINFOHEADER* MakeSilhouette(const BITMAPINFOHEADER* source, int margin, COLORREF colour) {
    if (!source || source->biBitCount != 32)
        return nullptr;
    const int64_t w = int64_t(source->biWidth) + 2 * int64_t(margin);
    const int64_t h =
        int64_t(source->biHeight < 0 ? -int64_t(source->biHeight) : source->biHeight) +
        2 * int64_t(margin);
    if (w < 1 || h < 1 || w > INT_MAX || h > INT_MAX)
        return nullptr;
    DibPtr result(CreateSolidDib(int(w), int(h), colour, 0));
    if (!result)
        return nullptr;
    CQelObjImage target, alpha;
    if (!target.Attach(result.get()) || !alpha.Attach(const_cast<BITMAPINFOHEADER*>(source)) ||
        !target.CoverBlockAlphaChannel(&alpha, margin, margin))
        return nullptr;
    return result.release();
}

// Grows the silhouette by the spread's share of the size and blurs it by the rest.
void SpreadAndBlur(BITMAPINFOHEADER* image, int size, int spreadPercent) {
    CQelObjImage target;
    if (!target.Attach(image))
        return;
    const int64_t k = (int64_t(spreadPercent) * size + 50) / 100;
    if (k > 0) {
        CQelGaussianBlurAlphaChannel grow(int(std::min<int64_t>(k, INT_MAX)));
        target.SinglePixelProcessProc(&grow, nullptr);
        CQelPixelFindEdge edge(kFindEdgeThreshold);
        target.SinglePixelProcessProc(&edge, nullptr);
    }
    const int64_t rest = int64_t(size) - k;
    if (rest > 0) {
        CQelGaussianBlurAlphaChannel blur(int(std::min<int64_t>(rest, INT_MAX)));
        target.SinglePixelProcessProc(&blur, nullptr);
    }
}

} // namespace

DibPtr CDibObject::BuildDropShadow() const {
    DibPtr shadow(MakeSilhouette(m_pImage, m_nDropSize, m_crDropColor));
    if (shadow)
        SpreadAndBlur(shadow.get(), m_nDropSize, m_nDropSpread);
    return shadow;
}

DibPtr CDibObject::BuildOuterGlow() const {
    DibPtr glow(MakeSilhouette(m_pImage, m_nGlowSize, m_crGlowColor));
    if (!glow)
        return nullptr;
    DibPtr silhouette(CopyDib(glow.get()));
    if (!silhouette)
        return nullptr;
    SpreadAndBlur(glow.get(), m_nGlowSize, m_nGlowSpread);
    CQelObjImage target, cut;
    if (!target.Attach(glow.get()) || !cut.Attach(silhouette.get()))
        return nullptr;
    if (m_nGlowRange != 100) {
        CQelPixelAdjustRange range(m_nGlowRange);
        target.SinglePixelProcessProc(&range, nullptr);
    }
    // Only the part outside the object shows.
    CQelPixelKnockout knockout(&cut);
    target.SinglePixelProcessProc(&knockout, nullptr);
    return glow;
}
