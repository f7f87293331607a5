/*
 * Decodes EMF under the tight metafile limits and checks the result, with no write-back.
 */
#include "fuzz/FormatFuzz.h"
#include "qel/imageio/formats/EmfReader.h"

VANTORA_FUZZ_TARGET(image_emf) {
    QelFormats::RasterImage image;
    FormatFuzz::DecodeChecked(QelFormats::DecodeEmf, data, size, FormatFuzz::MetafileLimits(),
                              image);
    return 0;
}
