/*
 * Decodes TGA and requires accepted images to come back from the encoder unchanged, alpha
 * included.
 */
#include "fuzz/FormatFuzz.h"
#include "qel/imageio/formats/TgaCodec.h"

VANTORA_FUZZ_TARGET(image_tga) {
    QelFormats::RasterImage image;
    if (!FormatFuzz::DecodeChecked(QelFormats::DecodeTga, data, size, FormatFuzz::RasterLimits(),
                                   image))
        return 0;
    // The input length selects the encoding: 18 bytes gives RLE, 19 does not.
    const bool rle = size % 2 == 0;
    FormatFuzz::CheckRoundTrip(
        QelFormats::DecodeTga,
        [rle](const QelFormats::RasterImage& i, std::vector<BYTE>& out) {
            return QelFormats::EncodeTga(i, rle, out);
        },
        image, true);
    return 0;
}
