// libFuzzer entry of an executable that links exactly one target.
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFunction target =
        FuzzTargets().size() == 1 ? FuzzTargets().begin()->second : nullptr;
    if (!target)
        FuzzFail("a fuzz executable must link exactly one target");
    return target(data, size);
}
