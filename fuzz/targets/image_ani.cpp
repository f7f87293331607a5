/*
 * Loads the input as ANI; small results are saved and reloaded.
 */
#include "fuzz/ImageFuzz.h"

VANTORA_FUZZ_TARGET(image_ani) {
    return FuzzImageLoad(QEL_FORMAT_ANI, data, size);
}
