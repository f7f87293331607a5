/*
 * Loads the input as BMP, then rewrites and rereads small results.
 */
#include "fuzz/ImageFuzz.h"

VANTORA_FUZZ_TARGET(image_bmp) {
    return FuzzImageLoad(QEL_FORMAT_BMP, data, size);
}
