/*
 * Pins down what makes two palette frames different. Size, visible pixels, the place of holes, the
 * palette and the depth all count; an index hidden under a hole and a mask with no bit set do not.
 */
#include "qel/framekit/CompareFrame.h"
#include "qel/framekit/FrameTestImages.h"

#include <gtest/gtest.h>

namespace {

struct CompareCase {
    const char* name;
    std::vector<std::string> a, b;
    bool equal;
};

TEST(CompareFrame, ComparesWhatIsShown) {
    const CompareCase cases[] = {
        {"same", {"0123", "4567"}, {"0123", "4567"}, true},
        {"one pixel", {"0123", "4567"}, {"0123", "4568"}, false},
        {"same holes", {"01.3", "4.67"}, {"01.3", "4.67"}, true},
        {"hole moved", {"01.3", "4567"}, {"0123", "4.67"}, false},
        {"new hole", {"0123", "4567"}, {"0123", "45.7"}, false},
        {"size", {"0123", "4567"}, {"012", "456"}, false},
    };
    // Each pair runs at both depths, as 4-bit pixels share bytes and 8-bit ones do not.
    for (const CompareCase& c : cases)
        for (int bits : {4, 8}) {
            TestFrame a = FrameFromRows(c.a, bits), b = FrameFromRows(c.b, bits);
            EXPECT_EQ(CompareFrame(a.colour.get(), a.mask.get(), b.colour.get(), b.mask.get()) !=
                          FALSE,
                      c.equal)
                << c.name << " at " << bits << " bits";
        }
}

TEST(CompareFrame, IgnoresPixelsUnderTransparencyAndEmptyMasks) {
    TestFrame a = FrameFromRows({"0123", "45.7"}), b = FrameFromRows({"0123", "45.7"});
    // At 8 bits a pixel is one byte, so this is the '.' in "45.7". The two frames now differ in
    // their stored bytes but still look alike.
    GetDibRow(b.colour.get(), 1)[2] = 33; // hidden under the mask
    EXPECT_TRUE(CompareFrame(a.colour.get(), a.mask.get(), b.colour.get(), b.mask.get()));
    // A mask without a set bit equals no mask.
    TestFrame c = FrameFromRows({"0123", "4567"});
    DibPtr clear = MaskFromRows({"####", "####"});
    EXPECT_TRUE(CompareFrame(c.colour.get(), clear.get(), c.colour.get(), nullptr));
}

TEST(CompareFrame, DiffersByPaletteAndDepth) {
    TestFrame a = FrameFromRows({"0123"}), b = FrameFromRows({"0123"});
    // No pixel uses entry 200, yet the change counts: the tables are compared and not just the
    // colours shown.
    reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(b.colour.get()) + 40)[200].rgbRed ^= 1;
    EXPECT_FALSE(CompareFrame(a.colour.get(), nullptr, b.colour.get(), nullptr));
    // The same picture at 4 bits instead of 8 is a different frame.
    TestFrame c = FrameFromRows({"0123"}, 4);
    EXPECT_FALSE(CompareFrame(a.colour.get(), nullptr, c.colour.get(), nullptr));
    EXPECT_FALSE(CompareFrame(nullptr, nullptr, c.colour.get(), nullptr));
}

} // namespace
