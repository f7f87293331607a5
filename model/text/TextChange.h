// Where one version of a text differs from another: what both share at the start and at the
// end. The text box uses it to keep the caret where a change was after the text is loaded again.
#pragma once

#include <cstddef>
#include <string_view>

struct STextChange {
    size_t start = 0; // UTF-16 units both versions share at the start
    size_t end = 0;   // units both share at the end, not overlapping the start in either
};

// The longest shared start first, then the longest shared end that leaves it whole; neither
// splits a surrogate pair. In `after` the change runs from start to after.size() - end.
STextChange FindTextChange(std::u16string_view before, std::u16string_view after);
