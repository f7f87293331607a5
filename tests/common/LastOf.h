// The last entry a recorder kept, or none: a test that expects an update compares with this, so
// that a missing one fails the check instead of reading past the list.
#pragma once

#include <optional>
#include <vector>

template <class T> std::optional<T> LastOf(const std::vector<T>& entries) {
    if (entries.empty())
        return std::nullopt;
    return entries.back();
}
