/*
 * Runs decoders that know nothing of packs and turns their results into the pack's still image,
 * and turns a pack's DIB into a RasterImage for the other direction. Both loaders pass the decoder
 * limits tied to the load's budget, translate its result code, and touch the pack only once a
 * complete DIB exists.
 */
#include "qel/imageio/codecs/RasterBridge.h"

#include "qel/imageio/detail/DibSource.h"
#include "qel/imageio/detail/Limits.h"
#include "qel/imageio/detail/PackOutput.h"

#include <cstring>

namespace QelImageIO {

using QelFormats::FormatResult;
using QelFormats::RasterImage;

QELRESULT ToQelResult(FormatResult result) {
    switch (result) {
    case FormatResult::ok:
        return QEL_OK;
    case FormatResult::unsupported:
        return QEL_E_UNSUPPORTED;
    case FormatResult::tooLarge:
        return QEL_E_TOOLARGE;
    case FormatResult::outOfMemory:
        return QEL_E_NOMEMORY;
    case FormatResult::malformed:
    // Codes not named above also count as a bad file.
    default:
        return QEL_E_BADFORMAT;
    }
}

// The limits hold a pointer to the context's budget, so they must not be used after ctx is gone.
QelFormats::DecodeLimits LimitsOf(CLoadContext& ctx) {
    QelFormats::DecodeLimits limits;
    limits.maxDimension = kMaxSide;
    limits.maxPixels = kMaxPixels;
    limits.budget = &ctx.Budget();
    return limits;
}

QELRESULT LoadThroughRaster(RasterDecoder decode, const BYTE* data, size_t size,
                            CQelImageInfoPack& pack, CLoadContext& ctx) {
    RasterImage image;
    QELRESULT r = ToQelResult(decode(data, size, image, LimitsOf(ctx)));
    if (r != QEL_OK)
        return r;
    // The copy below trusts Row and RowBytes, so a buffer that does not match the stated size is
    // refused first.
    if (image.IsEmpty() || image.pixels.size() != image.RowBytes() * size_t(image.height))
        return QEL_E_BADFORMAT;
    const int bits = image.hasAlpha ? 32 : 24;
    DibPtr dib = ctx.NewImage(image.width, image.height, bits, r);
    if (!dib)
        return r;
    for (int y = 0; y < image.height; ++y) {
        const BYTE* src = image.Row(y);
        BYTE* dst = GetDibRow(dib.get(), y);
        if (bits == 32) {
            // RasterImage rows hold blue, green, red, alpha, just as a 32-bit DIB does, so they
            // copy whole; the 24-bit branch skips each fourth byte.
            std::memcpy(dst, src, image.RowBytes());
        } else {
            for (int x = 0; x < image.width; ++x, src += 4, dst += 3)
                dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
        }
    }
    image.Clear();
    SetStillImage(pack, std::move(dib), nullptr);
    return QEL_OK;
}

QELRESULT LoadMetafile(QelFormats::MetafilePlayer play, const BYTE* data, size_t size,
                       CQelImageInfoPack& pack, CLoadContext& ctx) {
    QelFormats::MetaPicture picture;
    QELRESULT r = ToQelResult(play(data, size, picture, LimitsOf(ctx)));
    if (r != QEL_OK)
        return r;
    DibPtr dib;
    if (picture.CoversPicture()) {
        picture.lease.Keep(); // the canvas is the image
        dib = std::move(picture.drawing);
    } else {
        dib = ctx.NewImage(picture.width, picture.height, 32, r);
        if (!dib)
            return r;
        if (picture.drawing) {
            // area is in picture coordinates and the drawing starts at its corner. With left 10
            // and top 20, picture row 25 takes drawing row 5, starting at byte 40. Nothing is
            // clipped here, so area must lie inside the picture.
            const RECT& area = picture.area;
            const size_t rowBytes = size_t(area.right - area.left) * 4;
            for (LONG y = area.top; y < area.bottom; ++y)
                std::memcpy(GetDibRow(dib.get(), y) + size_t(area.left) * 4,
                            GetDibRow(picture.drawing.get(), y - area.top), rowBytes);
            picture.drawing.reset();
            picture.lease.Reset();
        }
    }
    SetStillImage(pack, std::move(dib), nullptr);
    return QEL_OK;
}

QELRESULT RasterFromPack(const CQelImageInfoPack& pack, RasterImage& image,
                         CProgressReporter& progress) {
    CDibSource src;
    QELRESULT r = src.Attach(pack.m_pDib);
    if (r != QEL_OK)
        return r;
    if (!image.Allocate(src.Width(), src.Height()))
        return QEL_E_TOOLARGE;
    for (int y = 0; y < src.Height(); ++y) {
        // Each row is converted straight into the image's own storage, with no buffer between.
        src.ReadBgra(y, image.Row(y));
        progress.ReportRow(y, src.Height());
    }
    image.hasAlpha = src.HasTransparency();
    return QEL_OK;
}

} // namespace QelImageIO
