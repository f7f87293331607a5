// Where two versions of a text differ, as the text box needs it to put the caret back after the
// text is loaded again: just past the change in the new version.
#include "model/text/TextChange.h"

#include <gtest/gtest.h>

TEST(TextChange, SharedStartAndEnd) {
    const struct {
        const char* name;
        std::u16string before, after;
        size_t start, end;
    } cases[] = {
        {"same text", u"Text", u"Text", 4, 0},
        {"letter added at the end", u"Texta", u"Textab", 5, 0},
        {"letter taken from the end", u"Textab", u"Texta", 5, 0},
        {"letter added in the middle", u"Text", u"TeQxt", 2, 2},
        {"letter taken from the middle", u"TeQxt", u"Text", 2, 2},
        {"line added at the end", u"Text", u"Text\r", 4, 0},
        {"range deleted", u"Text", u"Tt", 1, 1},
        {"range brought back", u"Tt", u"Text", 1, 1},
        {"letter doubled: the start is taken first", u"Text", u"Textt", 4, 0},
        {"everything replaced", u"abc", u"xy", 0, 0},
        {"from nothing", u"", u"Text", 0, 0},
        {"to nothing", u"Text", u"", 0, 0},
        // A pair is never split: its halves go with the change together.
        {"pair with another second half", u"a\U0001F600", u"a\U0001F601", 1, 0},
        {"pair with another first half", u"x\U00010000", u"x\U0001F400", 1, 0},
        {"pair deleted between letters", u"a\U0001F600b", u"ab", 1, 1},
    };
    for (const auto& c : cases) {
        const STextChange change = FindTextChange(c.before, c.after);
        EXPECT_EQ(change.start, c.start) << c.name;
        EXPECT_EQ(change.end, c.end) << c.name;
    }
}
