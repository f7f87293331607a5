/*
 * Renders its steps in RenderStep, with an image size that depends on the direction. Zooming in
 * keeps the source's size and place, while zooming out makes an image of GetZoomOutSize and shifts
 * the item by half the difference. Either way the library's zoom effect draws into a clear black
 * DIB, which NewStepItem then wraps.
 */
#include "animation/effects/ZoomTransition.h"

#include "animation/effects/LibraryStep.h"
#include "animation/effects/StepItemBuild.h"
#include "effects/transforms/ZoomEffect.h"
#include "model/object/ObjItem.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

int ShrunkSide(int side, double t) {
    // The lower bound matters at a leaving object's last step, where progress 0 would otherwise
    // give an image without pixels.
    const double wanted = std::floor(side * t + 0.5);
    return wanted < 1 ? 1 : wanted > side ? side : static_cast<int>(wanted);
}

} // namespace

SIZE GetZoomOutSize(int width, int height, double t) {
    return SIZE{ShrunkSide(width, t), ShrunkSide(height, t)};
}

CZoomTransition::CZoomTransition() : CTransitionEffect("Zoom", 0x80D7, 167) {}

CObjItem* CZoomTransition::RenderStep(const CObjItem* source, int i, int n) {
    BITMAPINFOHEADER* sourceImage = GetStepSourceImage(source);
    if (!sourceImage)
        return nullptr;
    const int W = sourceImage->biWidth, H = sourceImage->biHeight;
    const int enter = IsEntering() ? 1 : 0;
    try {
        QelImgEffectLib::CZoomEffect effect;
        if (HasFlags(EffectFlags::kOption1)) {
            DibPtr image = NewClearBlackDib(W, H);
            if (!image)
                return nullptr;
            effect.CreateZoomInBitmap(image.get(), sourceImage, i, n, enter);
            // NewStepItem takes the image over even when it fails, so it must not be freed here.
            return NewStepItem(source, image.release(), POINT{0, 0}, i, n);
        }
        // A width of 101 at progress 0.5 gives 51, and the item moves right by (101 - 51) / 2 =
        // 25.
        const SIZE size = GetZoomOutSize(W, H, StepProgress(i, n));
        DibPtr image = NewClearBlackDib(size.cx, size.cy);
        if (!image)
            return nullptr;
        effect.CreateZoomOutBitmap(image.get(), sourceImage, i, n, enter);
        // Centred on the source.
        const POINT offset{(W - size.cx) / 2, (H - size.cy) / 2};
        return NewStepItem(source, image.release(), offset, i, n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
