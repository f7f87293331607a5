// Family names with a foundry tag, as a toolkit lists a family two foundries share: the list
// offers each family once by the name the renderer finds, and a tagged name that a project
// holds finds the family's face, never the fallback.
#include "TestLogFont.h"

#include "platform/FontFamilies.h"
#include "platform/FontResolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

std::string ResolvedFile(const std::string& face) {
    return ResolveFontSource(MakeLogFont(face, -40)).path;
}

// The width of a sample set in the face, through a device context as layout measures it.
LONG SampleWidth(const std::string& face) {
    DCPtr dc = CreateFontDC();
    FontPtr font = CreateFontIndirect(MakeLogFont(face, -40));
    SelectObject(dc.get(), font.get());
    const std::u16string sample = u"Zebra quilt 0123";
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32W(dc.get(), sample.data(), int(sample.size()), &size));
    SelectObject(dc.get(), nullptr);
    return size.cx;
}

// A tagged name draws as its family does: the same width, not the fallback's.
void ExpectFamilyFace(const std::string& tagged, const std::string& family) {
    SCOPED_TRACE(tagged);
    const std::string fallback = ResolvedFile("No Such Face Anywhere");
    const std::string file = ResolvedFile(tagged);
    ASSERT_FALSE(file.empty());
    EXPECT_NE(file, fallback);
    EXPECT_NE(ResolvedFile(family), fallback);
    EXPECT_EQ(SampleWidth(tagged), SampleWidth(family));
    EXPECT_NE(SampleWidth(tagged), SampleWidth("No Such Face Anywhere"));
}

bool HasFamily(const std::string& family) {
    const auto families = ListInstalledFontFamilies();
    return std::binary_search(families.begin(), families.end(), family);
}

} // namespace

TEST(FontFamilies, FoundryTagsSplitOffOnlyAtTheEnd) {
    struct SCase {
        const char* name;
        const char* family; // null: no tag
        const char* foundry;
    };
    for (const SCase& c : {
             SCase{"Nimbus Roman [urw]", "Nimbus Roman", "urw"},
             SCase{"Nimbus Sans [URW ]", "Nimbus Sans", "URW "},
             SCase{"Odd [a] [b]", "Odd [a]", "b"},
             SCase{"Arial", nullptr, nullptr},
             SCase{"Name []", nullptr, nullptr},
             SCase{"Name[urw]", nullptr, nullptr},
             SCase{" [urw]", nullptr, nullptr},
             SCase{"Name [ur]w]", nullptr, nullptr},
             SCase{"Name [urw] ", nullptr, nullptr},
             SCase{"", nullptr, nullptr},
         }) {
        SCOPED_TRACE(c.name);
        const auto tag = SplitFoundryTag(c.name);
        ASSERT_EQ(tag.has_value(), c.family != nullptr);
        if (tag) {
            EXPECT_EQ(tag->family, c.family);
            EXPECT_EQ(tag->foundry, c.foundry);
        }
    }
}

TEST(FontFamilies, ListedNamesMergeIntoTheFamiliesFound) {
    const std::vector<std::string> installed = {"C059", "DejaVu Sans", "Nimbus Roman", "Odd [x]",
                                                "Serif Pro"};
    const std::vector<std::string> listed = {
        "C059 [UKWN]",        "C059 [urw]",      "DejaVu Sans", "Monospace",
        "Nimbus Roman [urw]", "Nimbus Roman",    "Odd [x]",     "Sans [urw]",
        "SERIF PRO",          "Serif Pro [abc]", "dejavu sans", "Bitmap Only"};
    const std::vector<std::string> expected = {"C059", "DejaVu Sans", "Nimbus Roman", "Odd [x]",
                                               "Serif Pro"};
    EXPECT_EQ(MergeFontFamilies(listed, installed), expected);
    EXPECT_TRUE(MergeFontFamilies(listed, {}).empty());
}

// Older projects may hold a tagged name. These need no font beyond the install script's base
// set: a family's own foundry, one it does not have, and a tag on a name that is no family.
TEST(FontFamilies, TaggedNamesFindTheFamilysFace) {
    ExpectFamilyFace("Liberation Serif [1ASC]", "Liberation Serif");
    EXPECT_EQ(ResolvedFile("Liberation Serif [1ASC]"), ResolvedFile("Liberation Serif"));
    ExpectFamilyFace("Liberation Mono [urw]", "Liberation Mono");
    EXPECT_EQ(ResolvedFile("Liberation Mono [urw]"), ResolvedFile("Liberation Mono"));
    ExpectFamilyFace("DejaVu Serif [no such foundry]", "DejaVu Serif");
    // fontconfig weighs a foundry above the family: never a face of another family.
    EXPECT_EQ(ResolvedFile("No Such Face [urw]"), ResolvedFile("No Such Face Anywhere"));
    EXPECT_EQ(ResolvedFile("No Such Face [1ASC]"), ResolvedFile("No Such Face Anywhere"));
}

// The PostScript base fonts come from two foundries each, so a toolkit tags every one.
TEST(FontFamilies, TaggedPostScriptFamiliesFindTheirFoundrysFace) {
    if (!HasFamily("Nimbus Roman")) {
        if (std::getenv("VANTORA_DEPS_INSTALLED"))
            FAIL() << "fonts-urw-base35 is missing although the install script ran";
        GTEST_SKIP() << "install fonts-urw-base35 (scripts/install-deps.sh)";
    }
    for (const char* family : {"Nimbus Roman", "C059", "Nimbus Mono PS", "Z003"})
        for (const char* foundry : {"urw", "UKWN"})
            ExpectFamilyFace(std::string(family) + " [" + foundry + "]", family);
    // Each tag picks its own foundry's face.
    EXPECT_NE(ResolvedFile("Nimbus Roman [urw]"), ResolvedFile("Nimbus Roman [UKWN]"));
}
