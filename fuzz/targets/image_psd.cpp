#include "fuzz/FormatFuzz.h"
#include "qel/imageio/formats/PsdCodec.h"

VANTORA_FUZZ_TARGET(image_psd) {
    QelFormats::RasterImage image;
    if (!FormatFuzz::DecodeChecked(QelFormats::DecodePsd, data, size, FormatFuzz::RasterLimits(),
                                   image))
        return 0;
    // Colour under partial alpha goes through the white matte and is not kept exactly.
    if (!image.hasAlpha) {
        const bool rle = size % 2 == 0;
        FormatFuzz::CheckRoundTrip(
            QelFormats::DecodePsd,
            [rle](const QelFormats::RasterImage& i, std::vector<BYTE>& out) {
                return QelFormats::EncodePsd(i, rle, out);
            },
            image, true);
    }
    return 0;
}
