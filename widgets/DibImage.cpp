/*
 * Converts 32-bit packed DIBs to QImage and back. Clipboard bytes pass through ConvertClipboardDib
 * first, and its result takes the same path as the model's images, so the header check and the row
 * order live in one routine. The way back builds header and pixels in one byte vector. Either
 * result owns its pixels and outlives its source.
 */
#include "widgets/DibImage.h"

#include "dib/DibHelpers.h"
#include "model/project/ClipboardBitmap.h"
#include "platform/BinaryIO.h"

#include <cstring>

QImage ImageFromDib32(const BITMAPINFOHEADER* dib) {
    // A negative biHeight, the mark of a top-down DIB, gives a null image too.
    if (!dib || dib->biBitCount != 32 || dib->biWidth <= 0 || dib->biHeight <= 0)
        return {};
    QImage image(dib->biWidth, dib->biHeight, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    // ARGB32 keeps each pixel as one 32-bit word: blue, green, red, alpha in memory here, as
    // the DIB does; only the row order differs.
    static_assert(std::endian::native == std::endian::little);
    for (int y = 0; y < dib->biHeight; ++y)
        std::memcpy(image.scanLine(y), GetDibRow(dib, y), size_t(dib->biWidth) * 4);
    return image;
}

std::vector<BYTE> PackedDib32FromImage(const QImage& source) {
    if (source.isNull())
        return {};
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    const size_t rowBytes = size_t(width) * 4;
    // Four-byte pixels need no row padding: a 3 by 2 image takes 40 + 12 * 2 = 64 bytes.
    std::vector<BYTE> bytes(40 + rowBytes * size_t(height));
    BYTE* header = bytes.data();
    EncodeLE<DWORD>(40, header);
    EncodeLE<LONG>(width, header + 4);
    EncodeLE<LONG>(height, header + 8);
    EncodeLE<WORD>(1, header + 12);
    EncodeLE<WORD>(32, header + 14);
    EncodeLE<DWORD>(BI_RGB, header + 16);
    EncodeLE<DWORD>(DWORD(rowBytes * size_t(height)), header + 20);
    // Resolution and colour counts stay 0.
    BYTE* rows = bytes.data() + 40;
    for (int y = 0; y < height; ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Bottom-up order: with height 2, row 0 is written at offset rowBytes and row 1 at 0.
        BYTE* dst = rows + size_t(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            dst[4 * x] = BYTE(qBlue(src[x]));
            dst[4 * x + 1] = BYTE(qGreen(src[x]));
            dst[4 * x + 2] = BYTE(qRed(src[x]));
            dst[4 * x + 3] = BYTE(qAlpha(src[x]));
        }
    }
    return bytes;
}

QImage ImageFromPackedDib(const std::vector<BYTE>& bytes) {
    const DibPtr dib = ConvertClipboardDib(bytes.data(), bytes.size());
    return ImageFromDib32(dib.get());
}
