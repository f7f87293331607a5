/*
 * Decodes WMF under the small metafile limits and checks the image; nothing is written back.
 */
#include "fuzz/FormatFuzz.h"
#include "qel/imageio/formats/WmfReader.h"

VANTORA_FUZZ_TARGET(image_wmf) {
    QelFormats::RasterImage image;
    FormatFuzz::DecodeChecked(QelFormats::DecodeWmf, data, size, FormatFuzz::MetafileLimits(),
                              image);
    return 0;
}
