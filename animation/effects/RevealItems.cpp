/*
 * Connects six transition items to the library's reveal effects. Each RenderImage reads the item's
 * settings, makes a new effect object and lets RenderLibraryStep draw it on a clear white
 * destination at progress t, so pixels the effect leaves alone stay invisible. Blinds and Random
 * Bars also read an option flag that selects their variant.
 */
#include "animation/effects/RevealItems.h"

#include "animation/effects/LibraryStep.h"
#include "effects/reveals/JalousieEffect.h"
#include "effects/reveals/MosaicEffect.h"
#include "effects/reveals/NarrowBarsEffect.h"
#include "effects/reveals/QuatersSliderEffect.h"
#include "effects/reveals/RandomWipeEffect.h"
#include "effects/reveals/ThawingEffect.h"

using namespace QelImgEffectLib;

CQuartersSliderTransition::CQuartersSliderTransition()
    : CImageStepTransition("Quarters Slider", EffectFlags::kDefault, 0) {}

BITMAPINFOHEADER* CQuartersSliderTransition::RenderImage(BITMAPINFOHEADER* source,
                                                         const double& t) {
    // Nothing is configured here, so the same source and t are all that this effect is given.
    return RenderLibraryStep(CQuatersSliderEffect(), source, EStepDestination::ClearWhite, t);
}

CBlindsTransition::CBlindsTransition()
    : CImageStepTransition("Blinds", EffectFlags::kDefault, 153) {}

BITMAPINFOHEADER* CBlindsTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    const bool columns = HasFlags(EffectFlags::kOption1);
    // The two directions keep separate percents, and the flag picks which one counts. The library
    // takes a fraction, so 20 percent becomes 0.2.
    const double fraction = (columns ? m_nColumnSlatPercent : m_nRowSlatPercent) * 0.01;
    return RenderLibraryStep(CJalousieEffect(columns, fraction), source,
                             EStepDestination::ClearWhite, t);
}

CDissolveTransition::CDissolveTransition()
    : CImageStepTransition("Dissolve", EffectFlags::kDefault, 0) {}

BITMAPINFOHEADER* CDissolveTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    // The effect is constructed anew for every step, so it can carry no state of its own from one
    // step to the next.
    return RenderLibraryStep(CRandomWipeEffect(), source, EStepDestination::ClearWhite, t);
}

CMosaicTransition::CMosaicTransition()
    : CImageStepTransition("Mosaic", EffectFlags::kDefault, 157) {}

BITMAPINFOHEADER* CMosaicTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    // Mosaic is drawn by the library's thawing effect; the library class called mosaic serves
    // Random Squares below. The names do not pair up, so check the class before changing either.
    return RenderLibraryStep(CThawingEffect(m_nLargestBlock), source, EStepDestination::ClearWhite,
                             t);
}

CRandomSquaresTransition::CRandomSquaresTransition()
    : CImageStepTransition("Random Squares", EffectFlags::kDefault, 161) {}

BITMAPINFOHEADER* CRandomSquaresTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    // The field size goes to the effect as it is, without a range check here.
    return RenderLibraryStep(CMosaicEffect(m_nFieldSize), source, EStepDestination::ClearWhite, t);
}

// Unlike the other items of this group, it passes its own flag value instead of kDefault, so a
// change to the default does not reach it.
CRandomBarsTransition::CRandomBarsTransition() : CImageStepTransition("Random Bars", 0x80D7, 162) {}

BITMAPINFOHEADER* CRandomBarsTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    // The flag is inverted on its way to the library: set gives mode 0, clear gives mode 1. In
    // Blinds the same flag is passed on as true when set.
    const int mode = HasFlags(EffectFlags::kOption1) ? 0 : 1;
    return RenderLibraryStep(CNarrowBarsEffect(mode), source, EStepDestination::ClearWhite, t);
}
