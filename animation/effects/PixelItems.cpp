/*
 * Connects five transition items to the library's pixel effects. Light, Brightness & Contrast and
 * Noise pass t straight on, while Gray and Emboss first map it through FadeProgress so that their
 * percent sets how strong the start is. Emboss alone prepares its destination with a pixel process
 * before the library effect draws; the others go through RenderLibraryStep in one call.
 */
#include "animation/effects/PixelItems.h"

#include "animation/effects/LibraryStep.h"
#include "animation/effects/PixelEmboss.h"
#include "effects/pixels/BrightnessContrastEffect.h"
#include "effects/pixels/EmbossEffect.h"
#include "effects/pixels/GrayEffect.h"
#include "effects/pixels/LightEffect.h"
#include "effects/pixels/NoiseEffect.h"
#include "qel/transform/QelObjImage.h"

#include <algorithm>
#include <cstdint>

using namespace QelImgEffectLib;

namespace {

// The progress of the fading items: the start shows the effect by the percent only.
double FadeProgress(double t, int percent) {
    // At 60 percent, t = 0 gives 0.4, t = 0.5 gives 0.7 and t = 1 gives 1, so a lower percent
    // starts nearer the source and each ends at full progress.
    return 1 - (1 - t) * percent * 0.01;
}

// The library counts brightness and contrast from 100 (unchanged); held to the int range.
int OffsetBy100(int value) {
    // The sum is made in 64 bits since adding 100 to a value near the int limit would overflow.
    // -100 becomes 0 and 0 becomes 100.
    return static_cast<int>(std::min<int64_t>(int64_t(value) + 100, INT32_MAX));
}

} // namespace

CLightTransition::CLightTransition() : CImageStepTransition("Light", EffectFlags::kDefault, 280) {}

BITMAPINFOHEADER* CLightTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    // The constructor takes the angle first, unlike the order of the members; all three are ints,
    // so a swap would compile unnoticed.
    return RenderLibraryStep(CLightEffect(m_nAngle, m_nBandWidth, m_nGlowWidth), source,
                             EStepDestination::Copy, t);
}

CGrayTransition::CGrayTransition() : CImageStepTransition("Gray", EffectFlags::kDefault, 216) {}

BITMAPINFOHEADER* CGrayTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    return RenderLibraryStep(CGrayEffect(), source, EStepDestination::ClearBlack,
                             FadeProgress(t, m_nPercent));
}

CEmbossTransition::CEmbossTransition()
    : CImageStepTransition("Emboss", EffectFlags::kDefault, 215) {}

BITMAPINFOHEADER* CEmbossTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    // RenderLibraryStep cannot be used here, because the relief has to be drawn into the
    // destination between its allocation and DoRender.
    DibPtr destination = NewStepDestination(source, EStepDestination::Copy);
    if (!destination)
        return nullptr;
    // The default depth 100 gives 10; depths below 10 divide to 0 and are raised to 1.
    CQelPixelEmboss emboss(std::max(1, m_nDepth / 10));
    CQelObjImage wrapper;
    // If the wrapper cannot attach, the destination stays a plain copy and the step is still
    // rendered.
    if (wrapper.Attach(destination.get()))
        wrapper.SinglePixelProcessProc(&emboss, nullptr);
    // Must follow the emboss process: the effect gets the relief in the destination and the
    // untouched original as source.
    CEmbossEffect().DoRender(destination.get(), source, FadeProgress(t, m_nPercent));
    return destination.release();
}

CBrightnessContrastTransition::CBrightnessContrastTransition()
    : CImageStepTransition("Brightness & Contrast", EffectFlags::kDefault, 217) {}

BITMAPINFOHEADER* CBrightnessContrastTransition::RenderImage(BITMAPINFOHEADER* source,
                                                             const double& t) {
    // Both settings are shifted to the library's scale here, so the members keep 0 as unchanged.
    CBrightnessContrastEffect effect(OffsetBy100(m_nBrightness), OffsetBy100(m_nContrast));
    return RenderLibraryStep(effect, source, EStepDestination::Copy, t);
}

CNoiseTransition::CNoiseTransition() : CImageStepTransition("Noise", EffectFlags::kDefault, 214) {}

BITMAPINFOHEADER* CNoiseTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    return RenderLibraryStep(CNoiseEffect(m_nAmount), source, EStepDestination::Copy, t);
}
