/*
 * Feeds one-row pictures through CGifFrameMerger and compares what comes out with what each case
 * expects. Entry turns a Shown into a frame entry, Add takes the entries in order, and the
 * callback turns what the merger emits back into a Shown. The merger holds the current run until a
 * different frame arrives, so Finish has to follow the last Add or the final run would be lost.
 */
#include "animation/export/GifFrameMerger.h"
#include "qel/framekit/FrameTestImages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One frame as the tests write it: a row of pixels, where a dot is transparent, with its left edge
// and delay. The defaulted comparison lets whole vectors be matched at once.
struct Shown {
    std::string picture;
    LONG x;
    int delay;
    bool operator==(const Shown&) const = default;
};

GifFrameEntry Entry(const std::string& picture, LONG x, WORD delay) {
    TestFrame f = FrameFromRows({picture});
    GifFrameEntry e;
    e.colour = std::move(f.colour);
    e.mask = std::move(f.mask);
    e.x = x;
    e.delay = delay;
    return e;
}

std::vector<Shown> Merge(const std::vector<Shown>& frames) {
    std::vector<Shown> out;
    CGifFrameMerger merger([&](GifFrameEntry&& e) {
        // Row 0 is the whole picture here, because Entry builds a single row.
        out.push_back({RowsOf(e.colour.get(), e.mask.get())[0], e.x, e.delay});
        return true;
    });
    for (const Shown& f : frames)
        EXPECT_TRUE(merger.Add(Entry(f.picture, f.x, WORD(f.delay))));
    EXPECT_TRUE(merger.Finish());
    return out;
}

// Each run of equal neighbours becomes its first frame with the run's delays added up, as far
// as the sum fits the file's 16 bits.
TEST(GifFrameMerger, RunsOfEqualFramesBecomeOneWithTheirDelays) {
    // In the last case 32767 + 32768 = 65535 just fits; one more would overflow, so the next frame
    // starts a new run of 1 + 2 = 3.
    const struct {
        const char* name;
        std::vector<Shown> frames, merged;
    } kCases[] = {
        {"nothing", {}, {}},
        {"one", {{"12", 0, 7}}, {{"12", 0, 7}}},
        {"runs",
         {{"12", 0, 1}, {"12", 0, 2}, {"12", 0, 3}, {"34", 0, 4}, {"34", 0, 5}, {"12", 0, 6}},
         {{"12", 0, 6}, {"34", 0, 9}, {"12", 0, 6}}},
        {"the place is part of the picture",
         {{"1.", 0, 1}, {"1.", 2, 1}, {"1.", 2, 1}, {"1.", 0, 1}},
         {{"1.", 0, 1}, {"1.", 2, 2}, {"1.", 0, 1}}},
        {"transparent pixels count", {{"1.", 0, 1}, {"10", 0, 1}}, {{"1.", 0, 1}, {"10", 0, 1}}},
        {"no merge past the 16-bit delay",
         {{"5", 0, 40000}, {"5", 0, 40000}, {"5", 0, 40000}, {"6", 0, 1}},
         {{"5", 0, 40000}, {"5", 0, 40000}, {"5", 0, 40000}, {"6", 0, 1}}},
        {"a merge up to the 16-bit delay",
         {{"5", 0, 32767}, {"5", 0, 32768}, {"5", 0, 1}, {"5", 0, 2}},
         {{"5", 0, 65535}, {"5", 0, 3}}},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Merge(c.frames), c.merged) << c.name;
}

// A long run is merged frame by frame as it passes, however long it is.
TEST(GifFrameMerger, LongRunHoldsOneFrame) {
    // 20000 delays of 2 sum to 40000, below the 65535 limit, so the run must not split.
    std::vector<Shown> frames(20000, Shown{"123", 1, 2});
    frames.push_back({"124", 1, 3});
    EXPECT_EQ(Merge(frames), (std::vector<Shown>{{"123", 1, 40000}, {"124", 1, 3}}));
}

TEST(GifFrameMerger, RefusalStopsTheMerge) {
    int emitted = 0;
    // The callback accepts the first entry and refuses the second. Adding "2" pushes out "1", and
    // adding "3" pushes out "2", so the refusal shows as the result of the third Add.
    CGifFrameMerger merger([&](GifFrameEntry&&) { return ++emitted < 2; });
    EXPECT_TRUE(merger.Add(Entry("1", 0, 1)));
    EXPECT_TRUE(merger.Add(Entry("2", 0, 1)));
    EXPECT_FALSE(merger.Add(Entry("3", 0, 1)));
    EXPECT_EQ(emitted, 2);
}

} // namespace
