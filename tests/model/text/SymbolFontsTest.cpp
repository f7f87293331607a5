// The symbol-font slots: which face goes where, with what font, and the stand-in.
#include "model/text/SymbolFonts.h"

#include "platform/FontResolver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::string FaceIn(const SymbolFontSlots& slots, int i) {
    LOGFONT lf{};
    return GetObject(slots[size_t(i)].get(), &lf) ? GetFaceName(lf) : std::string("(empty)");
}

} // namespace

TEST(SymbolFonts, WebdingsFirstThenWingdingsInTheNextFreeSlot) {
    struct SCase {
        std::set<std::string> installed;
        const char* first;
        const char* second;
    };
    const SCase cases[] = {
        {{"Webdings", "Wingdings"}, "Webdings", "Wingdings"},
        {{"Wingdings"}, "Wingdings", "(empty)"},
        {{"Webdings"}, "Webdings", "(empty)"},
        {{}, "(empty)", "(empty)"},
    };
    // With only Wingdings installed, that face moves up to slot 0 and slot 1 stays empty, so a
    // slot number alone does not tell which face it holds.
    for (const SCase& c : cases) {
        const SymbolFontSlots slots =
            CreateSymbolFonts([&](const char* face) { return c.installed.count(face) > 0; });
        EXPECT_EQ(FaceIn(slots, 0), c.first);
        EXPECT_EQ(FaceIn(slots, 1), c.second);
    }
}

TEST(SymbolFonts, SlotFontsAreSymbolFontsOfHeight20) {
    const SymbolFontSlots slots = CreateSymbolFonts([](const char*) { return true; });
    LOGFONT lf{};
    ASSERT_TRUE(GetObject(slots[0].get(), &lf));
    EXPECT_EQ(lf.lfHeight, 20);
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(lf.lfCharSet, SYMBOL_CHARSET);
    EXPECT_EQ(lf.lfPitchAndFamily, 0x20);
    EXPECT_EQ(lf.lfItalic, 0);
}

TEST(SymbolFonts, StandInFillsBothSlots) {
    if (!IsSymbolStandInAvailable())
        GTEST_SKIP() << "the stand-in symbol font is not installed";
    const SymbolFontSlots slots = CreateSymbolFonts();
    EXPECT_EQ(FaceIn(slots, 0), "Webdings");
    EXPECT_EQ(FaceIn(slots, 1), "Wingdings");
    // Slot 0 of the application's table is either empty or a different font object from the one
    // just created.
    EXPECT_TRUE(AppSymbolFonts()[0] == nullptr || AppSymbolFonts()[0] != slots[0]);
}
