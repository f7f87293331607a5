/*
 * Renders a step as the source scaled, or cut, to the share t of its size, then shifts the step
 * item so that the smaller image lies where the effect wants it over the source. RenderImage
 * settles the size in whole pixels and gives null when a scaled side has none. AlignStepItem reads
 * that size back from the step item, so it can only work after the image is in place.
 */
#include "animation/effects/ScaledItems.h"

#include "animation/effects/LibraryStep.h"
#include "model/element/StretchDib.h"
#include "model/object/ItemGeometry.h"
#include "model/object/ObjItem.h"
#include "qel/transform/QelObjImage.h"

#include <cmath>

namespace {

// trunc(side x t + 0.5), or 0 when that is not a side of 1 .. side pixels.
int ScaledSide(int side, double t) {
    // The range is tested on the double, before the cast, so a product too large for int is never
    // converted. A side of 5 gives 3 at t = 0.5 and 0 at t = 0.05; callers take 0 as nothing to
    // draw.
    const double wanted = std::trunc(side * t + 0.5);
    return wanted >= 1 && wanted <= side ? static_cast<int>(wanted) : 0;
}

} // namespace

CExpandTransition::CExpandTransition()
    : CAlignedStepTransition("Expand", EffectFlags::kDefault, 159) {}

BITMAPINFOHEADER* CExpandTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    const int w = ScaledSide(source->biWidth, t), h = ScaledSide(source->biHeight, t);
    if (w < 1 || h < 1)
        return nullptr;
    return StretchDib(source, w, h, 5);
}

void CExpandTransition::AlignStepItem(const CObjItem* source, CObjItem* step) {
    int sw, sh, iw, ih;
    GetItemImageSize(source, sw, sh);
    GetItemImageSize(step, iw, ih);
    if (!step || iw < 1)
        return;
    // The shift is the size difference: a step 50 wide from a source 200 wide moves right by 150,
    // which brings the right edges together.
    if (m_nMode == 1 || m_nMode == 2)
        step->m_nX = AddClamped(step->m_nX, int64_t(sw) - iw);
    if (m_nMode == 2 || m_nMode == 3)
        step->m_nY = AddClamped(step->m_nY, int64_t(sh) - ih);
}

CCrushTransition::CCrushTransition() : CCrushTransition("Crush") {}

CCrushTransition::CCrushTransition(const char* name)
    : CAlignedStepTransition(name, EffectFlags::kDefault, 0) {}

BITMAPINFOHEADER* CCrushTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    const int w = ScaledSide(source->biWidth, t);
    if (w < 1)
        return nullptr;
    return StretchDib(source, w, source->biHeight, 5);
}

void CCrushTransition::AlignStepItem(const CObjItem* source, CObjItem* step) {
    int sw, sh, iw, ih;
    GetItemImageSize(source, sw, sh);
    GetItemImageSize(step, iw, ih);
    if (!step || iw < 1)
        return;
    // Each half is truncated by itself, so widths 4 and 1 move the step by 2 - 0 = 2.
    step->m_nX = AddClamped(step->m_nX, sw / 2 - iw / 2);
}

CCrushRevealTransition::CCrushRevealTransition() : CCrushTransition("Crush Reveal") {}

BITMAPINFOHEADER* CCrushRevealTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    const int W = source->biWidth;
    const int w = ScaledSide(W, t);
    if (w < 1)
        return nullptr;
    DibPtr image = NewClearWhiteDib(w, source->biHeight);
    if (!image)
        return nullptr;
    CQelObjImage target, strip;
    // The negative offset brings source column (W - w) / 2 to column 0. With W = 10 and w = 4 the
    // strip starts at column 3, and AlignStepItem then moves the item by the same 3.
    if (target.Attach(image.get()) && strip.Attach(source))
        target.CoverBlock(&strip, -((W - w) / 2), 0);
    return image.release();
}

void CCrushRevealTransition::AlignStepItem(const CObjItem* source, CObjItem* step) {
    int sw, sh, iw, ih;
    GetItemImageSize(source, sw, sh);
    GetItemImageSize(step, iw, ih);
    if (!step || iw < 1)
        return;
    step->m_nX = AddClamped(step->m_nX, (int64_t(sw) - iw) / 2);
}
