#include "DibTestUtil.h"
#include "dib/Compositing.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Composite, ChannelOfTheOverOperator) {
    const struct {
        int a0, a1, c0, c1, A, want;
    } cases[] = {
        {255, 0, 100, 200, 255, 100},                              // nothing on top
        {0, 128, 50, 200, 128, 200},                               // nothing below
        {255, 128, 0, 255, 255, 128}, {128, 128, 255, 0, 192, 84}, // 16256 / 192
        {0, 0, 90, 90, 0, 0},                                      // no alpha at all: no division
        {255, 0, 200, 0, 1, 255},                                  // clamped
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompositeChannel(c.a0, c.a1, c.c0, c.c1, c.A), c.want)
            << c.a0 << " " << c.a1 << " " << c.c0 << " " << c.c1 << " " << c.A;
}

TEST(Composite, CompositeDibPixels) {
    const struct {
        uint32_t src, dst;
        int t;
        uint32_t want;
    } cases[] = {
        // A fully transparent source keeps the destination's colour and alpha.
        {0x00FFFFFF, 0x80102030, 0, 0x80102030},
        {0x64FFFFFF, 0x00102030, 100, 0x00102030},
        // Over a fully transparent destination: the source's colour and reduced alpha.
        {0x80AABBCC, 0x00000000, 0, 0x80AABBCC},
        {0x80AABBCC, 0x00FFFFFF, 28, 0x64AABBCC},
        {0xFF123456, 0x80ABCDEF, 0, 0xFF123456},
        {0x80FFFFFF, 0xFF000000, 0, 0xFF808080},
        {0x80FFFFFF, 0x80000000, 0, 0xC0AAAAAA}, // A = 255 - 127 * 127 / 255 = 192
    };
    for (const auto& c : cases) {
        DibPtr s = Filled32(1, 1, c.src), d = Filled32(1, 1, c.dst);
        CompositeDib(d.get(), {0, 0}, s.get(), {0, 0}, c.t);
        EXPECT_EQ(GetPx(d.get(), 0, 0), c.want) << std::hex << c.src << " over " << c.dst;
    }
}

// Every pair of alphas, each pixel checked against the over operator channel by channel.
TEST(Composite, EveryAlphaPairFollowsTheOverOperator) {
    for (int a1 = 1; a1 < 256; ++a1) {
        std::vector<uint32_t> lower, upper;
        for (int a0 = 0; a0 < 256; ++a0) {
            lower.push_back(uint32_t(a0) << 24 | uint32_t(a0 * 7 % 256) << 16 | 0x00FF00u);
            upper.push_back(uint32_t(a1) << 24 | uint32_t(a1 * 13 % 256) << 8 | 0x00000Fu);
        }
        DibPtr d = Make32(256, 1, lower), s = Make32(256, 1, upper);
        CompositeDib(d.get(), {0, 0}, s.get(), {0, 0}, 0);
        const std::vector<uint32_t> got = Pixels(d.get());
        for (int a0 = 0; a0 < 256; ++a0) {
            const int A = 255 - (255 - a0) * (255 - a1) / 255;
            uint32_t want = uint32_t(A) << 24;
            for (int shift : {0, 8, 16})
                want |= uint32_t(CompositeChannel(a0, a1, int(lower[a0] >> shift & 0xFF),
                                                  int(upper[a0] >> shift & 0xFF), A))
                        << shift;
            ASSERT_EQ(got[a0], want) << "alphas " << a0 << " under " << a1;
        }
    }
}

TEST(Composite, CopyAndCompositeTouchOnlyTheIntersection) {
    const uint32_t o = 0x11111111;
    DibPtr s = Make32(3, 1, {0xFF112233, 0x50445566, 0x00778899});
    DibPtr d = Filled32(3, 2, o);
    // Destination placed at (10, 20), source at (11, 21): source pixels 0 and 1 land on the
    // bottom row's pixels 1 and 2.
    CopyDibAlphaThreshold(d.get(), {10, 20}, s.get(), {11, 21}, 0x50);
    EXPECT_EQ(Pixels(d.get()), (std::vector<uint32_t>{o, o, o, o, 0xAF112233, 0x00445566}));

    d = Filled32(3, 2, 0xFF000000);
    // Source pixel 1 over (0, 0): 80 / 255 of its colour; pixel 2, transparent, changes nothing.
    CompositeDib(d.get(), {0, 0}, s.get(), {-1, 0}, 0);
    std::vector<uint32_t> want(6, 0xFF000000);
    want[0] = 0xFF151A20;
    EXPECT_EQ(Pixels(d.get()), want);
    CompositeDib(d.get(), {0, 0}, s.get(), {INT_MIN, INT_MAX}, 0);
    CopyDibAlphaThreshold(d.get(), {INT_MAX, 0}, s.get(), {INT_MIN, 0}, 0);
    EXPECT_EQ(Pixels(d.get()), want);
}

TEST(Composite, CombineDibsCoversTheUnion) {
    BITMAPINFOHEADER* out = nullptr;
    POINT origin{};
    // Placed apart: transparent black between them.
    {
        DibPtr a = Filled32(1, 1, 0xFF0000FF), b = Filled32(1, 1, 0xFF00FF00);
        ASSERT_TRUE(CombineDibs(a.get(), {0, 0}, 0, b.get(), {3, 1}, 0, out, origin));
        DibPtr owned(out);
        EXPECT_EQ(origin, (POINT{0, 0}));
        EXPECT_EQ(Pixels(out), (std::vector<uint32_t>{0xFF0000FF, 0, 0, 0, 0, 0, 0, 0xFF00FF00}));
        EXPECT_EQ(out->biWidth, 4);
        EXPECT_EQ(out->biHeight, 2);
    }
    // Overlapping, each with its threshold; the upper one reaches left of and above the lower.
    {
        DibPtr a = Make32(2, 1, {0xFF000000, 0x80FFFFFF});
        DibPtr b = Make32(2, 2, {0x40102030, 0x00ABCDEF, 0x12345678, 0x80FFFFFF});
        ASSERT_TRUE(CombineDibs(a.get(), {5, 5}, 0x10, b.get(), {5, 4}, 0, out, origin));
        DibPtr owned(out);
        EXPECT_EQ(origin, (POINT{5, 4}));
        // Row 4: only the upper DIB. Row 5: the upper over the lower, whose alpha is reduced by
        // 0x10: 0x12 over 0xEF black gives A = 255 - 237 * 16 / 255 = 241 and colour 18 c / 241;
        // 0x80 white over 0x70 white gives A = 255 - 143 * 127 / 255 = 184, colour 46864 / 184.
        EXPECT_EQ(Pixels(out),
                  (std::vector<uint32_t>{0x40102030, 0x00000000, 0xF1030608, 0xB8FEFEFE}));
    }
    DibPtr a = Filled32(1, 1, 0xFF000000);
    EXPECT_FALSE(CombineDibs(nullptr, {0, 0}, 0, a.get(), {0, 0}, 0, out, origin));
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(CombineDibs(a.get(), {INT_MIN, 0}, 0, a.get(), {INT_MAX, 0}, 0, out, origin));
    EXPECT_EQ(out, nullptr);
}
