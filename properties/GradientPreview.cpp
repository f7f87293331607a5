/*
 * Turns gradient definitions and 32-bit DIBs into QImages for display, and works out how a picture
 * fits a box. GradientSwatch chains the first two steps: RenderGradientDib draws the stops into a
 * transparent DIB, and ComposeOnCheckerboard blends that over an opaque board. A failed render
 * passes on as null and yields the bare board; a failed board yields a null image.
 */
#include "properties/GradientPreview.h"

#include "dib/Compositing.h"
#include "qel/transform/QelGradients.h"
#include "qel/transform/QelObjImage.h"
#include "widgets/DibImage.h"

#include <algorithm>

DibPtr RenderGradientDib(const CQelGradientColorsDefine& gradient, int width, int height) {
    DibPtr dib(CreateTransparentDib(width, height));
    if (!dib)
        return nullptr;
    CQelLinearGradient renderer(gradient, 0, CQelGradientBase::kReplacePixels, 0, 0, width - 1, 0);
    CQelObjImage image;
    if (image.Attach(dib.get()))
        renderer.ProcessWholeImage(&image, nullptr);
    image.Detach();
    return dib;
}

QImage ComposeOnCheckerboard(const BITMAPINFOHEADER* dib, QSize size, int scale) {
    DibPtr board(CreateSolidDib(size.width(), size.height(), RGB(255, 255, 255), 255));
    if (!board)
        return {};
    FillDibTransparencyCheckerboard(board.get(), 0, 0);
    // A DIB of another depth is passed over like a missing one, leaving the plain checkerboard.
    if (dib && dib->biBitCount == 32) {
        // 32768 stands for a scale of 1, where the unscaled blend will do.
        if (scale == 32768)
            (g_bMmxAvailable ? BlendDibMmx : BlendDib)(board.get(), POINT{0, 0}, dib, POINT{0, 0},
                                                       0);
        else
            (g_bMmxAvailable ? BlendDibScaledMmx : BlendDibScaled)(board.get(), dib, POINT{0, 0},
                                                                   scale, 0);
        // The "Mmx" blends weigh the board's alpha too; the picture stays opaque, or it would
        // let the window show through where the DIB is partly transparent.
        SetDibAlphaRect(board.get(), RECT{0, 0, size.width(), size.height()}, 255);
    }
    return ImageFromDib32(board.get());
}

QImage GradientSwatch(const CQelGradientColorsDefine& gradient, QSize size) {
    const DibPtr dib = RenderGradientDib(gradient, size.width(), size.height());
    return ComposeOnCheckerboard(dib.get(), size);
}

int SPreviewFit::BlendScale() const {
    // A scale of 0.25 gives 8192; one below 1/32768 would truncate to 0, hence the lower limit.
    return std::max(1, int(scale * 32768));
}

SPreviewFit FitPreview(QSize picture, const QRect& box) {
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0)
        return {};
    SPreviewFit fit;
    // A 400 x 300 picture in a 100 x 100 box takes the smaller ratio, 0.25, and becomes 100 x 75,
    // starting 12 pixels below the box's top.
    if (w > box.width() || h > box.height())
        fit.scale = std::min(float(box.width()) / w, float(box.height()) / h);
    const int fw = int(w * fit.scale), fh = int(h * fit.scale);
    fit.rect =
        QRect(box.left() + (box.width() - fw) / 2, box.top() + (box.height() - fh) / 2, fw, fh);
    return fit;
}
