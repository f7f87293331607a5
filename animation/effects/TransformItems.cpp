/*
 * Each item hands its source to one effect of the library through RenderLibraryStep, with a clear
 * white destination, and returns the DIB that comes back. The effect object is built anew in each
 * call from the item's current parameter, so nothing is carried from step to step and an edited
 * amplitude or type counts from the next call on.
 */
#include "animation/effects/TransformItems.h"

#include "animation/effects/LibraryStep.h"
#include "effects/transforms/Gate3DEffect.h"
#include "effects/transforms/Rotate3DEffect.h"
#include "effects/transforms/TurnPageEffect.h"
#include "effects/transforms/WaveEffect.h"

using namespace QelImgEffectLib;

CTurnPageTransition::CTurnPageTransition()
    : CImageStepTransition("Turn Page", EffectFlags::kDefault, 0) {}

BITMAPINFOHEADER* CTurnPageTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    // Progress is turned round here: for an entering object over 3 steps t is 0.25, 0.5, 0.75, and
    // the effect gets 0.75, 0.5, 0.25.
    return RenderLibraryStep(CTurnPageEffect(), source, EStepDestination::ClearWhite, 1 - t);
}

CWaveTransition::CWaveTransition() : CImageStepTransition("Wave", EffectFlags::kDefault, 281) {}

BITMAPINFOHEADER* CWaveTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    return RenderLibraryStep(CWaveEffect(m_nAmplitude), source, EStepDestination::ClearWhite,
                             1 - t);
}

CGate3DTransition::CGate3DTransition()
    : CImageStepTransition("Gate 3D", EffectFlags::kDefault, 284) {}

BITMAPINFOHEADER* CGate3DTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    return RenderLibraryStep(CGate3DEffect(m_nType), source, EStepDestination::ClearWhite, t);
}

CRotate3DTransition::CRotate3DTransition()
    : CImageStepTransition("Rotate 3D", EffectFlags::kDefault, 282) {}

BITMAPINFOHEADER* CRotate3DTransition::RenderImage(BITMAPINFOHEADER* source, const double& t) {
    return RenderLibraryStep(CRotate3DEffect(m_nType), source, EStepDestination::ClearWhite, t);
}
