/*
 * Reads and writes the fixed-size, zero-padded face name inside a character format.
 */
#include "platform/RichEdit.h"

#include "platform/Utf16.h"

#include <algorithm>
#include <iterator>

std::string GetFaceName(const CHARFORMAT2& cf) {
    return std::string(std::begin(cf.szFaceName),
                       std::find(std::begin(cf.szFaceName), std::end(cf.szFaceName), '\0'));
}

void SetFaceName(CHARFORMAT2& cf, std::string_view face) {
    const std::string_view kept = Utf8Prefix(face, sizeof cf.szFaceName - 1);
    // Clearing the whole array first leaves no tail of a longer old name.
    std::fill(std::begin(cf.szFaceName), std::end(cf.szFaceName), '\0');
    std::copy(kept.begin(), kept.end(), cf.szFaceName);
}
