/*
 * Checks that an imported GIF shows, frame by frame, what a player would show after applying each
 * image's place, transparency and disposal method. Every case is written to a file from images
 * drawn as text, loaded, rendered and compared as text again. The test also checks how a frame is
 * stored: either the file's image alone at its own place, or one picture of the whole screen.
 */
#include "animation/export/ExportTestUtil.h"
#include "animation/import/AnimationImport.h"
#include "animation/import/GifPlayTestUtil.h"

#include <gtest/gtest.h>

namespace {

// One GIF to write and what its frames must show; images and shown need the same length, as the
// test walks them with one index.
struct PlayCase {
    const char* name;
    int width, height; // the logical screen the file declares
    std::vector<GifPlan> images;
    // What each frame shows, and whether it holds its image alone at the image's place (else
    // the whole screen at (0, 0)); when empty, only the first frame does.
    std::vector<std::vector<std::string>> shown;
    std::vector<bool> alone;
};

// Found by googletest through the argument's namespace, so a failure prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}

// In the first case "2." over "3." lands at x = 1: the digits replace column 1 and the dots let
// the 1s of column 2 show, giving "1211" and "1311". With disposal 2 the rectangle of "22" is
// emptied before the next image, hence "1..1"; with 3 the covered pixels return.
const PlayCase kPlayCases[] = {
    {"KeptImagesShowThroughTransparentPixels",
     4,
     2,
     {{{"1111", "1111"}, 0, 0, 1}, {{"2.", "3."}, 1, 0, 1}, {{"4"}, 3, 1, 0}},
     {{"1111", "1111"}, {"1211", "1311"}, {"1211", "1314"}},
     {true, false, false}},
    // Cleared to transparent, as browsers do, not to the background colour.
    {"RestoreToBackgroundClearsTheRectangle",
     4,
     2,
     {{{"1111", "1111"}, 0, 0, 1}, {{"22"}, 1, 0, 2}, {{"3"}, 0, 1, 1}},
     {{"1111", "1111"}, {"1221", "1111"}, {"1..1", "3111"}},
     {}},
    // Method 4 is taken as 3, as browsers do.
    {"RestoreToPreviousBringsBackWhatWasCovered",
     4,
     2,
     {{{"1111", "1111"}, 0, 0, 1},
      {{"22"}, 1, 0, 3},
      {{"3"}, 0, 1, 4},
      {{"4."}, 2, 0, 1},
      {{"5"}, 0, 0, 3},
      {{"6"}, 3, 1, 1}},
     {{"1111", "1111"},
      {"1221", "1111"},
      {"1111", "3111"},
      {"1141", "1111"},
      {"5141", "1111"},
      {"1141", "1116"}},
     {}},
    {"ImagesOnAnEmptyScreenStayAsTheyAre",
     4,
     2,
     {{{"11"}, 0, 0, 3}, {{"2"}, 3, 1, 2}, {{"3."}, 1, 0, 1}, {{"4"}, 0, 1, 1}},
     {{"11..", "...."}, {"....", "...2"}, {".3..", "...."}, {".3..", "4..."}},
     {true, true, true, false}},
    {"ImagesThatCoverAllStayAsTheyAre",
     2,
     2,
     {{{"12", "34"}, 0, 0, 1},
      {{"56", "78"}, 0, 0, 2},
      {{".9", "9."}, 0, 0, 1},
      {{"ab", "cd"}, 0, 0, 3},
      {{"e"}, 1, 0, 1}},
     {{"12", "34"}, {"56", "78"}, {".9", "9."}, {"ab", "cd"}, {".e", "9."}},
     {true, true, true, true, false}},
    // The screen grows to hold every image, as the image library makes it.
    {"ImagesPastTheScreenWidenIt",
     2,
     2,
     {{{"11", "11"}, 0, 0, 1}, {{"22"}, 1, 1, 1}},
     {{"11.", "11."}, {"11.", "122"}},
     {true, false}},
    {"ZeroSizedScreen",
     0,
     0,
     {{{"11"}, 0, 0, 1}, {{"2"}, 0, 1, 1}},
     {{"11", ".."}, {"11", "2."}},
     {true, false}},
};

class GifPlayImport : public ExportFixture, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(GifPlayImport, EachFrameShowsWhatThePlayerShows) {
    const PlayCase& c = GetParam();
    const std::string path = PathOf("play.gif");
    WriteGif(path, c.width, c.height, c.images);
    CAnimation anim;
    ASSERT_TRUE(LoadAnimationFile(anim, path));
    // Asserted because the loop below indexes frames by image number.
    ASSERT_EQ(anim.GetFrameCount(), int(c.images.size()));
    for (size_t i = 0; i < c.images.size(); ++i) {
        SCOPED_TRACE(i);
        const CAnimFrame* frame = anim.GetFrame(int(i));
        // Rendered at the loaded animation's size, so a screen that grew is checked too: the 2 x 2
        // case must give rows of three.
        EXPECT_EQ(ShownRows(anim, int(i)), c.shown[i]);
        // The disposal method sits in three bits above the lowest two. The number from the file is
        // kept, so 4 stays 4 although it plays as 3.
        EXPECT_EQ((frame->m_byControl >> 2) & 7, c.images[i].disposal);
        EXPECT_EQ(frame->m_wDelay, 7);
        ASSERT_EQ(frame->m_ObjList.GetCount(), 1);
        const CObjItem* item = frame->GetFirstItem();
        const BITMAPINFOHEADER* image = item->GetObject()->GetBitmap();
        // Cases with a short or empty list fall back to the first frame only, as nothing lies
        // beneath it yet.
        const bool alone = i < c.alone.size() ? c.alone[i] : i == 0;
        if (alone) {
            EXPECT_EQ(item->m_nX, c.images[i].left);
            EXPECT_EQ(item->m_nY, c.images[i].top);
            EXPECT_EQ(image->biWidth, LONG(c.images[i].rows[0].size()));
            EXPECT_EQ(image->biHeight, LONG(c.images[i].rows.size()));
        } else {
            EXPECT_EQ(item->m_nX, 0);
            EXPECT_EQ(item->m_nY, 0);
            // Measured against the loaded size and not the declared one, which can be smaller or
            // even zero.
            EXPECT_EQ(image->biWidth, anim.m_nWidth);
            EXPECT_EQ(image->biHeight, anim.m_nHeight);
        }
    }
}

// The case names go in unchanged, so they must consist of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, GifPlayImport, ::testing::ValuesIn(kPlayCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
