#include "animation/import/ImportBudget.h"
#include "animation/export/ExportTestUtil.h"
#include "animation/import/AnimationImport.h"
#include "animation/import/GifPlayTestUtil.h"

#include <gtest/gtest.h>

namespace {

using ImportBudget = ExportFixture;

// Small files whose frames, played, would need more memory than an import may hold: each fails
// cleanly, leaves the container empty and never counts past the budget.
TEST_F(ImportBudget, HostileAnimationsFailWithinTheBudget) {
    std::vector<GifPlan> steps; // one new pixel a frame, each kept
    for (int i = 0; i < 12; ++i)
        steps.push_back({{"1"}, i, 0, 1});
    const struct {
        const char* name;
        int width, height;
        std::vector<GifPlan> images;
        uint64_t limit;    // 0: the image library's budget of one load
        uint64_t mostHeld; // what the import may have counted at most
    } kCases[] = {
        // Playing needs a canvas and a picture of 1 GiB each: refused before allocating.
        {"HugeScreenOfTinyImages",
         16384,
         16384,
         {{{"1"}, 0, 0, 1}, {{"2"}, 1, 0, 1}, {{"3"}, 2, 0, 1}},
         0,
         uint64_t(1) << 20},
        // The library grows the screen to reach the far image: past the largest image.
        {"FarOffset", 1, 1, {{{"1"}, 0, 0, 1}, {{"2"}, 65000, 65000, 1}}, 0, uint64_t(1) << 20},
        // Every frame fits; together they do not.
        {"ManyFramesOverASmallBudget", 64, 64, steps, 100 << 10, 100 << 10},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf("hostile.gif");
        WriteGif(path, c.width, c.height, c.images);
        EXPECT_LT(std::filesystem::file_size(path), 1024u);
        CAnimation anim;
        PlaceImage(AppendFrame(anim), SolidImage(2, 2, 0xFF000000), 0, 0);
        CImportBudget budget = c.limit ? CImportBudget(c.limit) : CImportBudget();
        EXPECT_FALSE(LoadImageFileAsFrames(anim, path, budget));
        EXPECT_EQ(anim.GetFrameCount(), 0);
        EXPECT_LE(budget.Peak(), budget.Limit());
        EXPECT_LE(budget.Peak(), c.mostHeld);
        EXPECT_GT(budget.Peak(), 0u);
    }
    // The same frames import within the library's budget.
    const std::string path = PathOf("steps.gif");
    WriteGif(path, 64, 64, steps);
    CAnimation anim;
    CImportBudget budget;
    ASSERT_TRUE(LoadImageFileAsFrames(anim, path, budget));
    EXPECT_EQ(anim.GetFrameCount(), 12);
    EXPECT_GT(budget.Peak(), uint64_t(100) << 10);
}

// An original is freed as soon as its frame is made, so the import holds little more than the
// frames it made.
TEST_F(ImportBudget, OriginalsAreFreedAsTheirFramesAreMade) {
    std::vector<GifPlan> frames;
    for (int i = 0; i < 8; ++i)
        frames.push_back({std::vector<std::string>(32, std::string(32, char('1' + i))), 0, 0, 1});
    const std::string path = PathOf("full.gif");
    WriteGif(path, 32, 32, frames);
    CAnimation anim;
    CImportBudget budget;
    ASSERT_TRUE(LoadImageFileAsFrames(anim, path, budget));
    ASSERT_EQ(anim.GetFrameCount(), 8);
    const uint64_t made = 8 * CImportBudget::ImageBytes(32, 32);
    EXPECT_GE(budget.Peak(), made);
    // Keeping every original to the end would add 8 of them (4-bit, 616 bytes each).
    EXPECT_LT(budget.Peak(), made + 2 * 616);
}

} // namespace
