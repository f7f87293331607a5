/*
 * Loads the input as TIFF, then saves and reloads small results.
 */
#include "fuzz/ImageFuzz.h"

VANTORA_FUZZ_TARGET(image_tiff) {
    return FuzzImageLoad(QEL_FORMAT_TIFF, data, size);
}
