#include "fuzz/ImageFuzz.h"

// Icons and cursors share one reader; the writer differs.
VANTORA_FUZZ_TARGET(image_ico) {
    FuzzImageLoad(QEL_FORMAT_ICO, data, size);
    return FuzzImageLoad(QEL_FORMAT_CUR, data, size);
}
