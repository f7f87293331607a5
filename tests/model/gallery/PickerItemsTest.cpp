// Picker items: codes and commands, the shape names, and the pictures of the buttons.
#include "model/gallery/PickerItems.h"
#include "model/app/VantoraApp.h"

#include <gtest/gtest.h>

#include <string>

// Commands are a fixed offset from the code within each range: shapes add 32852, so 10 gives
// 32862. The symbols form two ranges with different offsets, since 1056 maps to 46327 and 2080 to
// 47327.
TEST(PickerItems, CommandsOfTheItems) {
    const struct {
        UINT command;
        UINT expected;
    } cases[] = {
        {ShapeCommand(0), 32852},     {ShapeCommand(10), 32862},    {ShapeCommand(17), 32869},
        {CurveCommand(900), 32848},   {CurveCommand(902), 32850},   {SymbolCommand(1056), 46327},
        {SymbolCommand(1064), 46335}, {SymbolCommand(1278), 46549}, {SymbolCommand(2080), 47327},
        {SymbolCommand(2100), 47347}, {SymbolCommand(2302), 47549},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.command, c.expected);
}

// The first grid's pick is already the code; the others count from their first symbol, so pick 3
// of grid 1099 is 2080 + 3. An unknown grid gives -1.
TEST(PickerItems, GridPicksBecomeCodes) {
    EXPECT_EQ(CodeOfGridPick(1097, 5), 5);
    EXPECT_EQ(CodeOfGridPick(1098, 0), 1056);
    EXPECT_EQ(CodeOfGridPick(1099, 3), 2083);
    EXPECT_EQ(CodeOfGridPick(1100, 3), -1);
}

// Codes 10 and 15 share a name, so a name does not identify a code. Codes outside the range give
// an empty string rather than null, which std::string could not be built from.
TEST(PickerItems, ShapeNames) {
    EXPECT_EQ(std::string(PresetShapeName(0)), "Rectangle");
    EXPECT_EQ(std::string(PresetShapeName(5)), "ArrowLeft");
    EXPECT_EQ(std::string(PresetShapeName(15)), "Star");
    EXPECT_EQ(std::string(PresetShapeName(10)), "Star");
    EXPECT_EQ(std::string(PresetShapeName(16)), "Burst");
    EXPECT_EQ(std::string(PresetShapeName(18)), "");
    EXPECT_EQ(std::string(PresetShapeName(-1)), "");
}

TEST(PickerItems, ButtonPicturesOnTheirBackground) {
    CVantoraApp app;
    const COLORREF face = RGB(212, 208, 200);
    DibPtr star = RenderPickerItemImage(EPickerKind::Shapes, 10, 24, 18, face);
    ASSERT_TRUE(star);
    EXPECT_EQ(star->biBitCount, 32);
    // The picture may be wider than asked, but never narrower.
    EXPECT_GE(star->biWidth, 24);
    const BYTE* corner = GetDibRow(star.get(), 0);
    // Pixels are stored blue, green, red, alpha, hence the reversed indexes.
    EXPECT_EQ(RGB(corner[2], corner[1], corner[0]), face) << "outside the star: the background";
    EXPECT_EQ(corner[3], 255);

    EXPECT_TRUE(RenderPickerItemImage(EPickerKind::Curves, 900, 24, 18, face));
    EXPECT_TRUE(RenderPickerItemImage(EPickerKind::Curves, 902, 24, 18, face));
    EXPECT_FALSE(RenderPickerItemImage(EPickerKind::Curves, 0, 24, 18, face))
        << "no curve before the code is set";
    EXPECT_FALSE(RenderPickerItemImage(EPickerKind::Shapes, 18, 24, 18, face));
}
