/*
 * Fits a banner into a thumbnail area and paints a frame at that size. The fit carries both pixel
 * sizes and a fixed-point scale, and rendering needs the two from the same fit so the drawn items
 * fill the image. Layers go from checkerboard to background image to frame items.
 */
#include "animation/ui/FrameThumbnail.h"

#include "dib/Compositing.h"
#include "dib/DibHelpers.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "widgets/DibImage.h"

#include <algorithm>

SThumbnailFit FitThumbnail(int bannerWidth, int bannerHeight, int areaWidth, int areaHeight) {
    SThumbnailFit fit;
    if (bannerWidth <= 0 || bannerHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return fit;
    float scale = 1.0f;
    if (areaWidth < bannerWidth || areaHeight < bannerHeight)
        scale = std::min(float(areaWidth) / float(bannerWidth),
                         float(areaHeight) / float(bannerHeight));
    // A product a rounding step short of a whole number is that number: 547 wide at 76 / 547
    // fills the 76 pixels.
    auto scaled = [scale](int size) { return int(double(size) * double(scale) + 1e-4); };
    // A very flat banner would truncate to nothing: 2000 x 10 in 76 x 76 gives a height of 0.38,
    // raised to 1.
    fit.width = std::max(1, scaled(bannerWidth));
    fit.height = std::max(1, scaled(bannerHeight));
    // 547 reduced to 76 gives 4552 of 32768.
    fit.scale = std::max(1, int(double(scale) * 32768.0));
    return fit;
}

QImage RenderFrameThumbnail(const CAnimFrame& frame, const CObjItem* background,
                            const SThumbnailFit& fit) {
    DibPtr dib(CreateTransparentDib(fit.width, fit.height));
    if (!dib)
        return {};
    FillDibTransparencyCheckerboard(dib.get(), 0, 0);
    const auto blend = g_bMmxAvailable ? BlendDibScaledMmx : BlendDibScaled;
    if (const CDibObject* object = background ? background->GetObject() : nullptr)
        if (const BITMAPINFOHEADER* image = object->GetBitmap())
            blend(dib.get(), image, POINT{0, 0}, fit.scale, 0);
    frame.Draw(dib.get(), fit.scale);
    // Shown as it stands: the alpha the blends leave is no transparency of the thumbnail.
    SetDibAlphaRect(dib.get(), RECT{0, 0, fit.width, fit.height}, 255);
    return ImageFromDib32(dib.get());
}
