/*
 * Decodes PCX and sends accepted images through the encoder and back, comparing colours but not
 * alpha.
 */
#include "fuzz/FormatFuzz.h"
#include "qel/imageio/formats/PcxCodec.h"

VANTORA_FUZZ_TARGET(image_pcx) {
    QelFormats::RasterImage image;
    if (FormatFuzz::DecodeChecked(QelFormats::DecodePcx, data, size, FormatFuzz::RasterLimits(),
                                  image))
        FormatFuzz::CheckRoundTrip(QelFormats::DecodePcx, QelFormats::EncodePcx, image, false);
    return 0;
}
