#include "dib/Compositing.h"
#include "fuzz/FuzzTarget.h"
#include "model/project/ClipboardBitmap.h"
#include "platform/BinaryIO.h"

#include <cstdlib>

// A bitmap pasted from another program: a malformed block gives no image; an accepted one gives
// an opaque 32-bit image of the size its header says.
VANTORA_FUZZ_TARGET(clipboard_bitmap) {
    ELimit limit = ELimit::kNone;
    const DibPtr image = ConvertClipboardDib(data, size, &limit);
    if (!image)
        return 0;
    FUZZ_CHECK(limit == ELimit::kNone);
    FUZZ_CHECK(size >= 12);
    FUZZ_CHECK(image->biBitCount == 32);
    FUZZ_CHECK(image->biWidth == DecodeLE<LONG>(data + 4));
    FUZZ_CHECK(image->biHeight == std::abs(int64_t(DecodeLE<LONG>(data + 8))));
    FUZZ_CHECK(IsDibOpaque(image.get()));
    return 0;
}
