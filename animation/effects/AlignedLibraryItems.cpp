/*
 * Renders and places the steps of three library-drawn transitions. For each step, RenderStep of
 * the base class calls RenderImage for a new image and then AlignStepItem to shift the item
 * holding it. Both read the same side, option flag or type, so the shift matches the edge or axis
 * the drawing used.
 */
#include "animation/effects/AlignedLibraryItems.h"

#include "animation/effects/LibraryStep.h"
#include "effects/reveals/SideRollEffect.h"
#include "effects/transforms/Flip3DEffect.h"
#include "effects/transforms/RotateEffect.h"
#include "model/object/ItemGeometry.h"
#include "model/object/ObjItem.h"

using namespace QelImgEffectLib;

namespace {

// Source and step image sizes; false when either item shows no image.
bool GetSizes(const CObjItem* source, const CObjItem* step, int& sw, int& sh, int& iw, int& ih) {
    // Both sizes are written even when the result is false. Testing the widths is enough, since
    // GetItemImageSize sets width and height to 0 together.
    GetItemImageSize(source, sw, sh);
    GetItemImageSize(step, iw, ih);
    return step && sw > 0 && iw > 0;
}

} // namespace

CSlideRollTransition::CSlideRollTransition()
    : CAlignedStepTransition("Slide Roll", EffectFlags::kDefault, 160) {}

BITMAPINFOHEADER* CSlideRollTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    CSideRollEffect effect(m_nSide, m_dSize);
    const tagSIZE size = effect.CalcuDIBDimension(source, t);
    if (size.cx < 1 || size.cy < 1)
        return nullptr;
    // The image stays owned by the DibPtr while the effect draws, and release() then hands it to
    // the caller.
    DibPtr destination = NewClearBlackDib(size.cx, size.cy);
    if (!destination)
        return nullptr;
    effect.DoRender(destination.get(), source, t);
    return destination.release();
}

void CSlideRollTransition::AlignStepItem(const CObjItem* source, CObjItem* step) {
    int sw, sh, iw, ih;
    if (!GetSizes(source, step, sw, sh, iw, ih))
        return;
    // Sides 0 and 1 need no shift because the left or top edge already coincides. For side 2, a
    // source 200 wide and a step 150 wide move the step 50 to the right.
    if (m_nSide == 2)
        step->m_nX = AddClamped(step->m_nX, int64_t(sw) - iw);
    else if (m_nSide == 3)
        step->m_nY = AddClamped(step->m_nY, int64_t(sh) - ih);
}

CFlip3DTransition::CFlip3DTransition() : CAlignedStepTransition("Flip 3D", 0x80D7, 171) {}

BITMAPINFOHEADER* CFlip3DTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    CFlip3DEffect effect(HasFlags(EffectFlags::kOption1), HasFlags(EffectFlags::kOption2));
    return RenderLibraryStep(effect, source, EStepDestination::ClearWhite, t);
}

void CFlip3DTransition::AlignStepItem(const CObjItem* source, CObjItem* step) {
    int sw, sh, iw, ih;
    if (!GetSizes(source, step, sw, sh, iw, ih))
        return;
    // The flag that picks the axis in RenderImage picks the coordinate here. With a source 200
    // wide and a step 120 wide, X grows by 40; a wider step gives a negative shift.
    if (HasFlags(EffectFlags::kOption1))
        step->m_nX = AddClamped(step->m_nX, (int64_t(sw) - iw) / 2);
    else
        step->m_nY = AddClamped(step->m_nY, (int64_t(sh) - ih) / 2);
}

CRotateTransition::CRotateTransition()
    : CAlignedStepTransition("Rotate", EffectFlags::kDefault, 165) {}

BITMAPINFOHEADER* CRotateTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    return RenderLibraryStep(CRotateEffect(m_nType), source, EStepDestination::ClearWhite, t);
}

void CRotateTransition::AlignStepItem(const CObjItem* source, CObjItem* step) {
    int sw, sh, iw, ih;
    if (!GetSizes(source, step, sw, sh, iw, ih))
        return;
    // Type 1 passes both tests and so shifts on both axes, which holds the bottom-right corner.
    if (m_nType == 1 || m_nType == 2)
        step->m_nX = AddClamped(step->m_nX, int64_t(sw) - iw);
    if (m_nType == 0 || m_nType == 1)
        step->m_nY = AddClamped(step->m_nY, int64_t(sh) - ih);
}
