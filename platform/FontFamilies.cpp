/*
 * Cuts a foundry tag off a family name and reduces a toolkit's list to names the font layer knows.
 * MergeFontFamilies tries each name whole first and splits off a tag only when that fails, so a
 * family whose real name ends in brackets keeps it. Installed names must match in case, while
 * duplicates are found with case folded.
 */
#include "platform/FontFamilies.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

std::string FoldCase(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

} // namespace

std::optional<SFoundryTag> SplitFoundryTag(std::string_view name) {
    if (name.size() < 5 || name.back() != ']')
        return std::nullopt;
    const size_t open = name.rfind(" [");
    if (open == std::string_view::npos || open == 0)
        return std::nullopt;
    // In "Nimbus Roman [urw]" open is 12 and the size 18, so the foundry is the 18 - 12 - 3 = 3
    // characters from 14.
    const std::string_view foundry = name.substr(open + 2, name.size() - open - 3);
    // A foundry may end in a blank ("URW "), never hold brackets.
    if (foundry.empty() || foundry.find_first_of("[]") != std::string_view::npos)
        return std::nullopt;
    return SFoundryTag{std::string(name.substr(0, open)), std::string(foundry)};
}

std::vector<std::string> MergeFontFamilies(const std::vector<std::string>& listed,
                                           const std::vector<std::string>& installed) {
    const std::set<std::string, std::less<>> found(installed.begin(), installed.end());
    std::set<std::string> seen;
    std::vector<std::string> merged;
    for (const std::string& name : listed) {
        std::string family = name;
        if (!found.contains(family)) {
            const auto tag = SplitFoundryTag(name);
            if (!tag || !found.contains(tag->family))
                continue;
            family = tag->family;
        }
        if (seen.insert(FoldCase(family)).second)
            merged.push_back(std::move(family));
    }
    return merged;
}
