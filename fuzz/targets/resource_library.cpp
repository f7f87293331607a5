#include "fuzz/FuzzTarget.h"
#include "model/image/ResourceLibrary.h"

// The resource library file: a malformed one is refused; an accepted one finds only resources
// inside its bytes.
VANTORA_FUZZ_TARGET(resource_library) {
    auto library = CResourceLibrary::FromBytes(std::vector<BYTE>(data, data + size));
    if (!library)
        return 0;
    FUZZ_CHECK(library->GetCount() <= size / 14);
    const BYTE* bytes = nullptr;
    size_t length = 0;
    for (int32_t id : {0, 1, 280, 326})
        if (library->Find("BIN_PATTERN1", id, bytes, length) && length > 0) {
            // Touch both ends: the sanitizer reports a span outside the library's bytes.
            [[maybe_unused]] volatile BYTE first = bytes[0], last = bytes[length - 1];
        }
    return 0;
}
