/*
 * Checks how an animation frame is cut down to the part that changes what the screen already
 * shows. Reset takes the reference picture and the new frame, each with its position on the
 * banner; IsCanSpilt and IsEqual then describe the pair, and the split calls deliver the smaller
 * image and its banner position. A cut is possible only if drawing the frame over the reference
 * gives the right picture.
 */
#include "qel/framekit/SpiltEmbededDIB.h"
#include "qel/framekit/FrameTestImages.h"

#include <gtest/gtest.h>

namespace {

struct SplitResult {
    bool ok = false;
    std::vector<std::string> rows;
    POINT pos{0, 0};
    BOOL alternative = FALSE;
};

// The rows are read only after success, since RowsOf uses the colour image without a null check.
// They are kept as text because both images are freed on return.
SplitResult Split(const CSpiltEmbededDIB& split, bool transparency) {
    SplitResult r;
    DibPtr colour, mask;
    r.ok = transparency ? split.SplitTransparency(colour, mask, r.pos, &r.alternative)
                        : split.SplitOpacity(colour, mask, r.pos, &r.alternative);
    if (r.ok)
        r.rows = RowsOf(colour.get(), mask.get());
    return r;
}

// Holds the images together with the split object that was given raw pointers to them. Being
// declared last, split is destroyed before the images.
struct Pair {
    TestFrame ref, frame;
    CSpiltEmbededDIB split;
    Pair(const std::vector<std::string>& r, POINT refPos, const std::vector<std::string>& f,
         POINT pos)
        : ref(FrameFromRows(r)), frame(FrameFromRows(f)) {
        split.Reset(ref.colour.get(), ref.mask.get(), refPos, frame.colour.get(), frame.mask.get(),
                    pos);
    }
};

TEST(SpiltEmbededDIB, CutsTheChangedRectangle) {
    Pair p({"0000", "0000", "0000"}, {5, 7}, {"0000", "0010", "0000"}, {5, 7});
    ASSERT_TRUE(p.split.IsCanSpilt());
    EXPECT_FALSE(p.split.IsEqual());
    SplitResult r = Split(p.split, false);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rows, (std::vector<std::string>{"1"}));
    // The changed pixel is at column 2, row 1 of a frame placed at (5, 7), which gives (7, 8).
    EXPECT_EQ(r.pos, (POINT{7, 8}));
    // The cut holds no unchanged pixel, so there is nothing a transparent version could leave out.
    EXPECT_FALSE(r.alternative);
}

// Changes in opposite corners stretch the rectangle over the whole frame although 2 of 12 pixels
// differ. The opaque cut repeats the other ten; the transparent one makes them holes.
TEST(SpiltEmbededDIB, OffersTheTransparentAlternative) {
    Pair p({"0000", "0000", "0000"}, {0, 0}, {"1000", "0000", "0002"}, {0, 0});
    SplitResult opaque = Split(p.split, false);
    ASSERT_TRUE(opaque.ok);
    EXPECT_EQ(opaque.rows, (std::vector<std::string>{"1000", "0000", "0002"}));
    EXPECT_TRUE(opaque.alternative);
    SplitResult clear = Split(p.split, true);
    ASSERT_TRUE(clear.ok);
    EXPECT_EQ(clear.rows, (std::vector<std::string>{"1...", "....", "...2"}));
    EXPECT_EQ(clear.pos, (POINT{0, 0}));
}

TEST(SpiltEmbededDIB, ComparesOnTheBanner) {
    // The frame lies one pixel right of the reference: pixels compare where they meet on the
    // banner, and frame pixels beyond the reference are changed.
    Pair p({"0123", "4567"}, {10, 0}, {"123a", "567b"}, {11, 0});
    ASSERT_FALSE(p.split.IsCanSpilt()); // reference column 0 would stay on the screen
    // With that column transparent nothing is left uncovered. The reference spans x 10 to 13 and
    // the frame 11 to 14; 11 to 13 agree, so only the column at 14 is cut out.
    Pair q({".123", ".567"}, {10, 0}, {"123a", "567b"}, {11, 0});
    ASSERT_TRUE(q.split.IsCanSpilt());
    SplitResult r = Split(q.split, false);
    EXPECT_EQ(r.rows, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(r.pos, (POINT{14, 0}));
}

TEST(SpiltEmbededDIB, RefusesWhatCannotBeDrawnOver) {
    // A transparent frame pixel over an opaque reference pixel.
    Pair hole({"000", "000"}, {0, 0}, {"000", "0.0"}, {0, 0});
    // Drawing a transparent pixel cannot clear the opaque one beneath it.
    EXPECT_FALSE(hole.split.IsCanSpilt());
    DibPtr c, m;
    POINT pos;
    EXPECT_FALSE(hole.split.SplitOpacity(c, m, pos, nullptr));
    // An opaque reference pixel outside a smaller frame.
    Pair outside({"0000", "0000"}, {0, 0}, {"00", "00"}, {1, 0});
    // The frame covers x 1 and 2, while the reference is also opaque at 0 and 3.
    EXPECT_FALSE(outside.split.IsCanSpilt());
    // Transparent both ways is fine and stays transparent.
    Pair both({"0.0", "000"}, {0, 0}, {"1.0", "000"}, {0, 0});
    ASSERT_TRUE(both.split.IsCanSpilt());
    EXPECT_EQ(Split(both.split, false).rows, (std::vector<std::string>{"1"}));
}

// An unchanged frame still yields an image, a single transparent pixel at the frame's own
// position, and not an empty result.
TEST(SpiltEmbededDIB, EqualFrameGivesOneTransparentPixel) {
    Pair p({".12", "345"}, {3, 4}, {".12", "345"}, {3, 4});
    ASSERT_TRUE(p.split.IsEqual());
    SplitResult r = Split(p.split, false);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rows, (std::vector<std::string>{"."}));
    EXPECT_EQ(r.pos, (POINT{3, 4}));
}

// Pixels compare by the colours their indexes show: under tables that differ, under one table
// that holds a colour twice, and past the end of a short table, where an index shows black.
TEST(SpiltEmbededDIB, ComparesColoursNotIndexes) {
    const auto table = [](BITMAPINFOHEADER* dib) {
        return reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(dib) + 40);
    };
    // Makes a one-row 8-bit image. An index may be larger than the number of entries, which the
    // short table cases rely on.
    const auto frame = [](const std::vector<int>& indices, int entries) {
        DibPtr dib(CreateDibImage(int(indices.size()), 1, 8, entries));
        auto* palette = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(dib.get()) + 40);
        for (int i = 0; i < entries; ++i)
            palette[i] = TestPaletteEntry(i);
        for (size_t x = 0; x < indices.size(); ++x)
            GetDibRow(dib.get(), 0)[x] = BYTE(indices[x]);
        return dib;
    };
    const struct {
        const char* name;
        std::vector<int> ref, frame;
        int entries;
        // Edits both palettes after they are filled with the test colours, so that chosen indexes
        // show the same colour.
        void (*tables)(RGBQUAD* ref, RGBQUAD* frame);
        bool equal;
    } cases[] = {
        {"tables differ",
         {0, 1},
         {2, 1},
         256,
         [](RGBQUAD*, RGBQUAD* f) { f[2] = TestPaletteEntry(0); },
         true},
        {"one table, a colour twice",
         {0, 1, 3},
         {2, 1, 3},
         256,
         [](RGBQUAD* r, RGBQUAD* f) { r[2] = f[2] = TestPaletteEntry(0); },
         true},
        {"past a short table",
         {0, 1},
         {30, 1},
         20,
         [](RGBQUAD* r, RGBQUAD* f) {
             // Index 30 lies past the 20 entries and shows black, so it equals index 0 once that
             // is black too. In the next case entry 0 keeps its test colour, whose green is 255,
             // and the frames differ.
             r[0] = f[0] = RGBQUAD{0, 0, 0, 0};
         },
         true},
        {"past a short table, not black", {0, 1}, {30, 1}, 20, [](RGBQUAD*, RGBQUAD*) {}, false},
        {"one table, distinct", {0, 1, 3}, {2, 1, 3}, 256, [](RGBQUAD*, RGBQUAD*) {}, false},
    };
    for (const auto& c : cases) {
        DibPtr ref = frame(c.ref, c.entries), now = frame(c.frame, c.entries);
        // The palettes must be final before Reset is given the images.
        c.tables(table(ref.get()), table(now.get()));
        CSpiltEmbededDIB split;
        split.Reset(ref.get(), nullptr, {0, 0}, now.get(), nullptr, {0, 0});
        ASSERT_TRUE(split.IsCanSpilt()) << c.name;
        EXPECT_EQ(split.IsEqual() != FALSE, c.equal) << c.name;
    }
}

TEST(SpiltEmbededDIB, EmptyScreenTakesTheOpaquePart) {
    TestFrame frame = FrameFromRows({"....", ".12.", "...."});
    CSpiltEmbededDIB split;
    // A null reference stands for an empty screen, so every opaque pixel is a change. The
    // transparent border is cut away, which moves the position from (2, 2) to (3, 3).
    split.Reset(nullptr, nullptr, {0, 0}, frame.colour.get(), frame.mask.get(), {2, 2});
    SplitResult r = Split(split, false);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rows, (std::vector<std::string>{"12"}));
    EXPECT_EQ(r.pos, (POINT{3, 3}));
}

} // namespace
