/*
 * Loads the input as JPEG; a saved copy must load again.
 */
#include "fuzz/ImageFuzz.h"

VANTORA_FUZZ_TARGET(image_jpeg) {
    return FuzzImageLoad(QEL_FORMAT_JPEG, data, size);
}
