/*
 * Draws each step by scaling the source along one axis through a matrix into a fresh image, then
 * wraps that image in a step item at an offset. There are two kinds of step: enlarged ones use a
 * whole factor from the step number and keep the source's size, cutting off what falls outside,
 * while squeezed ones use the progress t and get an image only as large as the result. Only the
 * squeezed kind may need an offset. An unsuitable source, an empty side or lack of memory gives a
 * null step.
 */
#include "animation/effects/StretchItems.h"

#include "animation/effects/LibraryStep.h"
#include "animation/effects/StepItemBuild.h"
#include "model/object/ObjItem.h"
#include "qel/vector/QelVectorRender.h"

#include <algorithm>
#include <cmath>
#include <new>

using QelVecLib::CQelTransMatrix;
using QelVecLib::CQelTransMatrixScaling;
using QelVecLib::CQelTransMatrixTranslation;

namespace {

// The whole factor of a pulled or widened step: i + 2 leaving, n - i + 1 entering.
double PullFactor(bool entering, int i, int n) {
    // With n = 10 and i = 3 the factor is 5 leaving and 8 entering, so it grows step by step on
    // leaving and falls on entering. The sum is done in 64 bits so that it cannot overflow, and
    // the lower limit of 1 keeps the source from shrinking or flipping.
    const int64_t f = entering ? int64_t(n) - i + 1 : int64_t(i) + 2;
    return double(std::max<int64_t>(f, 1));
}

// floor(side x t + 0.5).
int64_t RoundedShare(int side, double t) {
    return static_cast<int64_t>(std::floor(side * t + 0.5));
}

} // namespace

CPullTransition::CPullTransition() : CTransitionEffect("Pull", EffectFlags::kDefault, 168) {}

BITMAPINFOHEADER* CPullTransition::RenderPullImage(BITMAPINFOHEADER* source, int i, int n) const {
    const double W = source->biWidth, H = source->biHeight;
    const double f = PullFactor(IsEntering(), i, n);
    DibPtr image = NewClearWhiteDib(source->biWidth, source->biHeight);
    if (!image)
        return nullptr;
    CQelTransMatrix placement;
    switch (m_nMode) {
    case 1:
        placement = CQelTransMatrixScaling(1, f);
        break;
    case 2:
        // Scaling alone keeps x = 0 in place, so the two moves add W - W f to bring the right edge
        // back. With W = 100 and f = 3, x goes to 3x - 200: 100 stays at 100, and only the last
        // third of the source remains in view. Mode 3 does the same downwards with H.
        placement = CQelTransMatrixScaling(f, 1);
        placement.Multiply(CQelTransMatrixTranslation(W, 0));
        placement.Multiply(CQelTransMatrixTranslation(-W * f, 0));
        break;
    case 3:
        placement = CQelTransMatrixScaling(1, f);
        placement.Multiply(CQelTransMatrixTranslation(0, H));
        placement.Multiply(CQelTransMatrixTranslation(0, -H * f));
        break;
    default:
        placement = CQelTransMatrixScaling(f, 1);
        break;
    }
    QelVecLib::TransformImageToFill(image.get(), source, placement);
    return image.release();
}

CObjItem* CPullTransition::RenderStep(const CObjItem* source, int i, int n) {
    BITMAPINFOHEADER* sourceImage = GetStepSourceImage(source);
    if (!sourceImage)
        return nullptr;
    try {
        BITMAPINFOHEADER* image = RenderPullImage(sourceImage, i, n);
        // The image has the source's full size in every mode, so no offset is needed.
        return image ? NewStepItem(source, image, POINT{0, 0}, i, n) : nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CStretchSliderTransition::CStretchSliderTransition()
    : CTransitionEffect("Stretch Slider", EffectFlags::kDefault, 169) {}

BITMAPINFOHEADER* CStretchSliderTransition::RenderSqueezedImage(BITMAPINFOHEADER* source,
                                                                double t) const {
    const bool down = m_nMode == 1 || m_nMode == 3;
    // The image side is a whole number but the scaling below uses t itself. A width of 101 at t =
    // 0.5 gives 51 columns for 50.5 columns of content, so the last one is only partly covered and
    // keeps some of the zeroed background.
    const int64_t w = down ? source->biWidth : RoundedShare(source->biWidth, t);
    const int64_t h = down ? RoundedShare(source->biHeight, t) : source->biHeight;
    if (w < 1 || h < 1 || w > source->biWidth || h > source->biHeight)
        return nullptr;
    DibPtr image = NewClearBlackDib(int(w), int(h));
    if (!image)
        return nullptr;
    QelVecLib::TransformImageToFill(
        image.get(), source, down ? CQelTransMatrixScaling(1, t) : CQelTransMatrixScaling(t, 1));
    return image.release();
}

CObjItem* CStretchSliderTransition::RenderStep(const CObjItem* source, int i, int n) {
    BITMAPINFOHEADER* sourceImage = GetStepSourceImage(source);
    if (!sourceImage)
        return nullptr;
    try {
        BITMAPINFOHEADER* image = RenderSqueezedImage(sourceImage, StepProgress(i, n));
        if (!image)
            return nullptr;
        POINT offset{0, 0};
        // Modes 0 and 1 keep the edge at the origin and need no offset. For mode 2 a 51 wide image
        // of a 101 wide source moves right by 50.
        if (m_nMode == 2)
            offset.x = sourceImage->biWidth - image->biWidth;
        else if (m_nMode == 3)
            offset.y = sourceImage->biHeight - image->biHeight;
        return NewStepItem(source, image, offset, i, n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CStretchTransition::CStretchTransition()
    : CTransitionEffect("Stretch", EffectFlags::kDefault, 170) {}

BITMAPINFOHEADER* CStretchTransition::RenderStretchedImage(BITMAPINFOHEADER* source, double t,
                                                           int i, int n) const {
    const int W = source->biWidth, H = source->biHeight;
    const bool across = HasFlags(EffectFlags::kOption2);
    CQelTransMatrix placement;
    DibPtr image;
    // The two branches read different arguments: widening uses i and n and ignores t, squeezing
    // uses t alone.
    if (HasFlags(EffectFlags::kOption1)) {
        const double f = PullFactor(IsEntering(), i, n);
        image = NewClearBlackDib(W, H);
        if (across) {
            // Here the moves add half of W - W f, which holds the middle column. With W = 100 and
            // f = 3, x goes to 3x - 100: 50 stays at 50, and the middle third of the source fills
            // the image.
            placement = CQelTransMatrixScaling(f, 1);
            placement.Multiply(CQelTransMatrixTranslation(W * 0.5, 0));
            placement.Multiply(CQelTransMatrixTranslation(-W * f * 0.5, 0));
        } else {
            placement = CQelTransMatrixScaling(1, f);
            placement.Multiply(CQelTransMatrixTranslation(0, H / 2));
            placement.Multiply(CQelTransMatrixTranslation(0, -H * f * 0.5));
        }
    } else {
        // Truncated, not rounded. A side of no pixel would make an object nothing can show or
        // store, so that step shows nothing.
        const int64_t w = across ? static_cast<int64_t>(std::floor(W * t)) : W;
        const int64_t h = across ? H : static_cast<int64_t>(std::floor(H * t));
        // Checked before the image is made, so a t that gives no pixel, or more than the source
        // has, ends the step here.
        if (w < 1 || h < 1 || w > W || h > H)
            return nullptr;
        image = NewClearBlackDib(int(w), int(h));
        placement = across ? CQelTransMatrixScaling(t, 1) : CQelTransMatrixScaling(1, t);
    }
    if (!image)
        return nullptr;
    QelVecLib::TransformImageToFill(image.get(), source, placement);
    return image.release();
}

CObjItem* CStretchTransition::RenderStep(const CObjItem* source, int i, int n) {
    BITMAPINFOHEADER* sourceImage = GetStepSourceImage(source);
    if (!sourceImage)
        return nullptr;
    try {
        BITMAPINFOHEADER* image = RenderStretchedImage(sourceImage, StepProgress(i, n), i, n);
        if (!image)
            return nullptr;
        POINT offset{0, 0};
        // A widened image already has the source's size and stays at its place. A squeezed one is
        // centred with the odd pixel going to the far side: 101 at t = 0.5 gives 50 pixels, moved
        // by 51 / 2 = 25.
        if (!HasFlags(EffectFlags::kOption1)) {
            if (HasFlags(EffectFlags::kOption2))
                offset.x = (sourceImage->biWidth - image->biWidth) / 2;
            else
                offset.y = (sourceImage->biHeight - image->biHeight) / 2;
        }
        return NewStepItem(source, image, offset, i, n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
