/*
 * Loads the input as GIF; small results must survive a save.
 */
#include "fuzz/ImageFuzz.h"

VANTORA_FUZZ_TARGET(image_gif) {
    return FuzzImageLoad(QEL_FORMAT_GIF, data, size);
}
