/*
 * Narrows an edit to the span that really changed, scanning forward for the shared start and then
 * backward for the shared end.
 */
#include "model/text/TextChange.h"

#include <algorithm>

namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

STextChange FindTextChange(std::u16string_view before, std::u16string_view after) {
    const size_t shorter = std::min(before.size(), after.size());
    STextChange change;
    while (change.start < shorter && before[change.start] == after[change.start])
        ++change.start;
    // A pair whose second half differs is changed whole.
    if (change.start > 0 && IsHighSurrogate(after[change.start - 1]))
        --change.start;
    // The bound stops the end from reusing start units: "aa" to "aaa" gives start 2 and end 0.
    while (change.start + change.end < shorter &&
           before[before.size() - 1 - change.end] == after[after.size() - 1 - change.end])
        ++change.end;
    if (change.end > 0 && IsLowSurrogate(after[after.size() - change.end]))
        --change.end;
    return change;
}
