/*
 * Paints one image from back to front, passing the area's top-left corner to each layer so that
 * neighbouring repaint areas line up.
 */
#include "shell/BannerCanvas.h"

#include "dib/Compositing.h"
#include "model/document/VantoraDoc.h"
#include "model/frame/AnimFrame.h"

DibPtr ComposeBannerArea(const CVantoraDoc& doc, const CAnimFrame* frame, int zoom,
                         const RECT& area) {
    // Widened before subtracting: edges of -2000000000 and 2000000000 would overflow 32 bits,
    // while here they give 4000000000 and are refused.
    const int64_t width = int64_t(area.right) - area.left;
    const int64_t height = int64_t(area.bottom) - area.top;
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX)
        return nullptr;
    DibPtr canvas(CreateSolidDib(int(width), int(height), RGB(255, 255, 255), 255));
    if (!canvas)
        return nullptr;
    FillDibTransparencyCheckerboard(canvas.get(), area.left, area.top);
    const POINT at{area.left, area.top};
    doc.DrawBackground(canvas.get(), at, zoom);
    if (frame)
        frame->DrawZoomed(canvas.get(), at, zoom);
    return canvas;
}
