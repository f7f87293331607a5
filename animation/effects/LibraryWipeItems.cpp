/*
 * Connects four transition items to path wipes of the effects library. Each RenderImage builds a
 * fresh effect from the item's current settings and passes it to RenderLibraryStep, which
 * allocates the destination, draws at t and hands the image back to the caller. No effect object
 * outlives its step, so a changed setting counts from the next rendered step.
 */
#include "animation/effects/LibraryWipeItems.h"

#include "animation/effects/LibraryStep.h"
#include "effects/wipes/ClockWipeEffect.h"
#include "effects/wipes/EyeOpenEffect.h"
#include "effects/wipes/RotateRectangleEffect.h"
#include "effects/wipes/SweepWipeEffect.h"

#include <algorithm>

using namespace QelImgEffectLib;

namespace {

// The library walks every clock of the grid; the page's largest grid bounds that work.
constexpr int kMostClocks = 10;

} // namespace

CRotateRectangleTransition::CRotateRectangleTransition()
    : CImageStepTransition("Rotate Rectangle", EffectFlags::kDefault, 158) {}

BITMAPINFOHEADER* CRotateRectangleTransition::RenderImage(BITMAPINFOHEADER* source,
                                                          const double& t) {
    // The temporary effect lives until the whole return expression is done, so it is still valid
    // during DoRender.
    return RenderLibraryStep(CRotateRectangleEffect(m_byReverse != 0), source,
                             EStepDestination::ClearWhite, t);
}

CClocksTransition::CClocksTransition()
    : CImageStepTransition("Clocks", EffectFlags::kDefault, 285) {}

BITMAPINFOHEADER* CClocksTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    // Only the upper end is held here: 25 columns become 10, while 0 or a negative count reaches
    // the effect unchanged. The members keep their values.
    CClockWipeEffect effect(m_byCounterTurn != 0, std::min(m_nColumns, kMostClocks),
                            std::min(m_nRows, kMostClocks));
    return RenderLibraryStep(effect, source, EStepDestination::ClearBlack, t);
}

CSweepTransition::CSweepTransition() : CImageStepTransition("Sweep", EffectFlags::kDefault, 283) {}

BITMAPINFOHEADER* CSweepTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    return RenderLibraryStep(CSweepWipeEffect(m_nAngle), source, EStepDestination::ClearWhite, t);
}

CEyeOpenTransition::CEyeOpenTransition()
    : CImageStepTransition("Eye Open", EffectFlags::kDefault, 0) {}

BITMAPINFOHEADER* CEyeOpenTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    // This wipe has no settings; t alone tells its steps apart.
    return RenderLibraryStep(CEyeOpenEffect(), source, EStepDestination::ClearWhite, t);
}
