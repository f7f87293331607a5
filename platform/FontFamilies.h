// Font family names as a GUI toolkit lists them and as the font layer finds them. A toolkit on
// fontconfig names a family that two foundries share "Nimbus Roman [urw]", "Nimbus Roman
// [UKWN]"; fontconfig knows only "Nimbus Roman". Older projects may hold such tagged names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SFoundryTag {
    std::string family;
    std::string foundry;
};

// "Family [foundry]" split into its family and foundry; none for a name without such a tag.
std::optional<SFoundryTag> SplitFoundryTag(std::string_view name);

// The names of a list to offer: each of `listed` by the name the font layer finds among
// `installed` (its exact name, else its family without the foundry tag), each name once
// whatever its case, in the order of `listed`; a name found neither way is left out.
std::vector<std::string> MergeFontFamilies(const std::vector<std::string>& listed,
                                           const std::vector<std::string>& installed);
