/*
 * Loads the input as PNG; whatever the writer produces must load.
 */
#include "fuzz/ImageFuzz.h"

VANTORA_FUZZ_TARGET(image_png) {
    return FuzzImageLoad(QEL_FORMAT_PNG, data, size);
}
