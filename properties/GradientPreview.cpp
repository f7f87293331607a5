#include "properties/GradientPreview.h"

#include "dib/Compositing.h"
#include "qel/transform/QelGradients.h"
#include "qel/transform/QelObjImage.h"
#include "widgets/DibImage.h"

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
    FillDibCheckerboard(board.get(), 255, 255, 255, 212, 212, 212, 0, 0);
    if (dib && dib->biBitCount == 32) {
        if (scale == 32768)
            (g_bMmxAvailable ? BlendDibMmx : BlendDib)(board.get(), POINT{0, 0}, dib, POINT{0, 0},
                                                       0);
        else
            (g_bMmxAvailable ? BlendDibScaledMmx : BlendDibScaled)(board.get(), dib, POINT{0, 0},
                                                                   scale, 0);
    }
    return ImageFromDib32(board.get());
}

QImage GradientSwatch(const CQelGradientColorsDefine& gradient, QSize size) {
    const DibPtr dib = RenderGradientDib(gradient, size.width(), size.height());
    return ComposeOnCheckerboard(dib.get(), size);
}
