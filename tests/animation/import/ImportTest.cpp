/*
 * Tests loading image files into a CAnimation: animated GIFs, a GIF that was exported first, still
 * pictures, an animated cursor, and files that must fail. Most tests write their own file, through
 * the image library or by exporting a scene, load it by path, and compare frames, delays and
 * pixels with what went in. Small pictures are spelled as rows of characters, so a frame's
 * expected screen can be read in the source. Files go wherever the shared fixture's PathOf puts
 * them.
 */
#include "animation/export/ExportTestUtil.h"
#include "animation/export/GifAnimationExport.h"
#include "animation/import/AnimationImport.h"
#include "animation/import/GifPlayTestUtil.h"
#include "qel/framekit/FrameTestImages.h"
#include "qel/imageio/QelImageIO.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// One image of a file to be written. x and y place it on the 8 x 6 screen. In control, bits 2 to 4
// are the GIF disposal: 0x04 gives 1 (keep), 0x08 gives 2 (clear the rectangle), 0x0C gives 3
// (restore what was covered). In descriptor, 0x40 is the GIF interlace flag.
struct BlockPlan {
    std::vector<std::string> rows; // palette indexes, '.' transparent
    LONG x, y;
    DWORD delay;
    BYTE control;
    BYTE descriptor;
};

// Writes the blocks as one file of the format through the image library.
void WriteChain(const std::string& path, LONG format, const std::vector<BlockPlan>& plans) {
    // The pack is itself the first block of the chain, so one plan needs no further block and each
    // later plan is linked behind the last one.
    CQelImageInfoPack pack;
    CQelGifExportData record;
    // A failed ASSERT returns from this helper only; the calling test runs on and then fails at
    // its load.
    ASSERT_TRUE(pack.SetPath(path));
    pack.m_nFormat = format;
    pack.m_nWidth = 8;
    pack.m_nHeight = 6;
    pack.m_pGifData = format == QEL_FORMAT_GIF ? &record : nullptr;
    CQelSubImageBlock* block = &pack;
    for (size_t i = 0; i < plans.size(); ++i) {
        if (i > 0) {
            block->m_pNext = new CQelSubImageBlock;
            block->m_pNext->m_pPrev = block;
            block = block->m_pNext;
        }
        TestFrame f = FrameFromRows(plans[i].rows);
        // From here no smart pointer owns the colour and mask images, so the DestroyAllDibs call
        // at the end has to stay.
        block->m_pDib = f.colour.release();
        block->m_pMask = f.mask.release();
        block->m_nLeft = plans[i].x;
        block->m_nTop = plans[i].y;
        block->m_dwDelay = plans[i].delay;
        block->m_byGraphicCtrl = plans[i].control;
        block->m_byImageDesc = plans[i].descriptor;
        block->m_dwTransIndex = 9;
    }
    // EXPECT rather than ASSERT, so a failed save still reaches the clean-up below.
    EXPECT_EQ(SaveImage(&pack, nullptr), QEL_OK);
    pack.DestroyAllDibs();
}

// Takes over the image. If the path is refused, the DibPtr still frees it; after release() the
// pack holds it until DestroyAllDibs.
void WriteStill(const std::string& path, LONG format, DibPtr image) {
    CQelImageInfoPack pack;
    ASSERT_TRUE(pack.SetPath(path));
    pack.m_nFormat = format;
    pack.m_pDib = image.release();
    EXPECT_EQ(SaveImage(&pack, nullptr), QEL_OK);
    pack.DestroyAllDibs();
}

// The frame must hold at least one item, as nothing here checks for null. The caller does not free
// the result.
const BITMAPINFOHEADER* FirstImageOf(const CAnimFrame* frame) {
    return frame->GetFirstItem()->GetObject()->GetBitmap();
}

using Import = ExportFixture;

// The first frame keeps its image as it is; each later one shows its image over what the
// earlier ones left (the second clears its rectangle, the third restores what it covered).
TEST_F(Import, AnimatedGifKeepsDelaysAndBytesAndPlaysEachFrame) {
    const std::vector<BlockPlan> plans = {
        {{"1234", "5678", "9abc"}, 0, 0, 10, 0x04, 0x00},
        {{"d.d", "..e"}, 2, 1, 25, 0x08, 0x00},
        {{"12345", "23456", "34567", "45678"}, 1, 2, 40, 0x0C, 0x40},
    };
    // Frame 1 puts "d.d" at column 2 of "5678": the dot lets the 8 through, giving "56d8d". Before
    // frame 2 the second image's rectangle, columns 2 to 4 of rows 1 and 2, is cleared, leaving
    // "56" and "9a"; the third image then covers columns 1 to 5 from row 2, so that row reads "9"
    // and "12345".
    const std::vector<std::vector<std::string>> shown = {
        {"1234....", "5678....", "9abc....", "........", "........", "........"},
        {"1234....", "56d8d...", "9abce...", "........", "........", "........"},
        {"1234....", "56......", "912345..", ".23456..", ".34567..", ".45678.."},
    };
    const std::string path = PathOf("three.gif");
    WriteChain(path, QEL_FORMAT_GIF, plans);
    CAnimation anim;
    ASSERT_TRUE(LoadAnimationFile(anim, path));
    ASSERT_EQ(anim.GetFrameCount(), 3);
    EXPECT_EQ(anim.m_nWidth, 8);
    EXPECT_EQ(anim.m_nHeight, 6);
    EXPECT_EQ(anim.GetImportKind(), 1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CAnimFrame* frame = anim.GetFrame(i);
        const BlockPlan& s = plans[size_t(i)];
        EXPECT_EQ(frame->m_wDelay, s.delay);
        EXPECT_EQ((frame->m_byControl >> 2) & 7, (s.control >> 2) & 7);
        // Comparing with the whole descriptor works because the plans use only 0x00 and 0x40.
        EXPECT_EQ(frame->m_byDescriptor & 0x40, s.descriptor);
        ASSERT_EQ(frame->m_ObjList.GetCount(), 1);
        ASSERT_EQ(FirstImageOf(frame)->biBitCount, 32);
        EXPECT_EQ(ShownRows(anim, i), shown[size_t(i)]);
    }
    // The first frame keeps its own width of 4, while the third is a picture of the full 8-pixel
    // screen, although its image was 5 wide.
    EXPECT_EQ(FirstImageOf(anim.GetFrame(0))->biWidth, 4);
    EXPECT_EQ(FirstImageOf(anim.GetFrame(2))->biWidth, 8);
    EXPECT_EQ(anim.GetFrame(1)->m_byTransparentIndex, 9);
}

// An exported animation comes back as it plays, frame by frame, and so does its export again.
TEST_F(Import, ExportedAnimationImportsAsItPlays) {
    // The black second column makes the box lopsided, so a mirrored box would not compare equal.
    const auto box = [](uint32_t colour, int w, int h) {
        return MakeImage(w, h, [colour](int x, int) { return x == 1 ? 0xFF000000u : colour; });
    };
    const auto stripes = [](int, int y) { return (y / 4) % 2 ? 0xFF2050A0u : 0xFFE0E0E0u; };
    const struct {
        const char* name;
        std::function<void(CAnimation&)> build;
    } kScenes[] = {
        {"BoxOverBackground",
         [&](CAnimation& a) {
             for (int i = 0; i < 5; ++i) {
                 CAnimFrame* f = AppendFrame(a, WORD(10 + i));
                 PlaceImage(f, MakeImage(30, 16, stripes), 0, 0);
                 // The last box, at i = 4, starts at (23, 10) and ends at (28, 13), still inside
                 // the 30 x 16 screen.
                 PlaceImage(f, box(0xFFFFD000, 6, 4), 3 + 5 * i, 2 + 2 * i);
             }
         }},
        {"ObjectsAppearAndVanish",
         [&](CAnimation& a) {
             PlaceImage(AppendFrame(a), box(0xFF30A0F0, 6, 4), 2, 2);
             PlaceImage(AppendFrame(a), box(0xFFF030A0, 8, 8), 20, 6);
             PlaceImage(AppendFrame(a), box(0xFF30A0F0, 6, 4), 2, 2);
             // A frame with no objects: it must come back as a frame of its own, with nothing left
             // over from the boxes before it.
             AppendFrame(a);
             CAnimFrame* both = AppendFrame(a);
             PlaceImage(both, box(0xFF30A0F0, 6, 4), 2, 2);
             PlaceImage(both, box(0xFFF030A0, 8, 8), 20, 6);
         }},
    };
    const auto played = [](const CAnimation& a, int i) {
        DibPtr shown(a.GetFrame(i)->RenderToDib(nullptr, a.m_nWidth, a.m_nHeight));
        Pixels32 out;
        for (int y = 0; y < a.m_nHeight; ++y)
            for (int x = 0; x < a.m_nWidth; ++x) {
                // Pixels with alpha 0 all become 0, so the colour stored under them cannot cause a
                // mismatch.
                const uint32_t p = PixelAt(shown.get(), x, y);
                out.push_back(p >> 24 ? p : 0);
            }
        return out;
    };
    for (const auto& scene : kScenes) {
        SCOPED_TRACE(scene.name);
        CAnimation original;
        original.m_nWidth = 30;
        original.m_nHeight = 16;
        scene.build(original);
        std::vector<Pixels32> expected;
        for (int i = 0; i < original.GetFrameCount(); ++i)
            expected.push_back(
                ExpectedScreen(*original.GetFrame(i), nullptr, 30, 16, original.m_crMatte));
        // Exported, imported, exported again and imported again.
        CAnimation first, second;
        ASSERT_TRUE(SaveAnimationAsGif(original, nullptr, PathOf("first.gif")));
        ASSERT_TRUE(LoadAnimationFile(first, PathOf("first.gif")));
        ASSERT_TRUE(SaveAnimationAsGif(first, nullptr, PathOf("second.gif")));
        ASSERT_TRUE(LoadAnimationFile(second, PathOf("second.gif")));
        // The second import is also held against the original scene, not against the first import,
        // so a loss in either round shows.
        for (const CAnimation* imported : {&first, &second}) {
            ASSERT_EQ(imported->GetFrameCount(), original.GetFrameCount());
            for (int i = 0; i < original.GetFrameCount(); ++i) {
                // Comparing inside EXPECT_TRUE reports just the frame number on a mismatch, not
                // 480 pixels.
                EXPECT_TRUE(played(*imported, i) == expected[size_t(i)]) << "frame " << i;
                EXPECT_EQ(imported->GetFrame(i)->m_wDelay, original.GetFrame(i)->m_wDelay);
            }
        }
    }
}

TEST_F(Import, StillImagesBecomeOneOpaqueOrAlphaFrame) {
    // Within 5 x 4 pixels the products reach 160 and 150 at most, so neither spills out of its
    // colour byte.
    const auto rgb = [](int x, int y) {
        return 0xFF000000u | uint32_t(x * 40) << 8 | uint32_t(y * 50);
    };
    // Columns 0 and 1 are fully transparent, the others have alpha 0x80.
    const auto rgba = [](int x, int y) { return (x < 2 ? 0u : 0x80000000u) | 0x00204080u; };
    // The names mix upper and lower case because the extension must be recognised in either.
    const struct {
        const char* name;
        LONG format;
        bool alpha;
    } kCases[] = {{"still.bmp", QEL_FORMAT_BMP, false},
                  {"STILL.BMP", QEL_FORMAT_BMP, false},
                  {"still.Png", QEL_FORMAT_PNG, true},
                  {"still.tga", QEL_FORMAT_TGA, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        DibPtr source = MakeImage(5, 4,
                                  c.alpha ? std::function<uint32_t(int, int)>(rgba)
                                          : std::function<uint32_t(int, int)>(rgb));
        // Dropping to 24 bits leaves no alpha in the file; the loaded image must still be 32-bit
        // with alpha 255 throughout.
        if (!c.alpha)
            source.reset(ConvertDibTo24Bits(source.get()));
        WriteStill(PathOf(c.name), c.format, std::move(source));
        CAnimation anim;
        ASSERT_TRUE(LoadAnimationFile(anim, PathOf(c.name)));
        ASSERT_EQ(anim.GetFrameCount(), 1);
        const CAnimFrame* frame = anim.GetFrame(0);
        // A still picture brings no timing or disposal, so these are the import's defaults: delay
        // 20, disposal 2 (8 >> 2), and 0x80, the GIF flag for a local colour table.
        EXPECT_EQ(frame->m_wDelay, 20);
        EXPECT_EQ(frame->m_byControl, 8);
        EXPECT_EQ(frame->m_byDescriptor, 0x80);
        EXPECT_EQ(anim.m_nWidth, 5);
        EXPECT_EQ(anim.m_nHeight, 4);
        const BITMAPINFOHEADER* image = FirstImageOf(frame);
        ASSERT_EQ(image->biBitCount, 32);
        // Colour under a fully transparent pixel is the format's choice.
        const auto seen = [](uint32_t p) { return p >> 24 ? p : 0u; };
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(seen(PixelAt(image, x, y)), seen(c.alpha ? rgba(x, y) : rgb(x, y)));
    }
}

TEST_F(Import, AnimatedCursorStepsKeepTheirDelays) {
    const std::string path = PathOf("steps.ani");
    WriteChain(path, QEL_FORMAT_ANI,
               {{{"12", "34"}, 0, 0, 30, 0, 0}, {{"56", "7."}, 0, 0, 50, 0, 0}});
    CAnimation anim;
    ASSERT_TRUE(LoadAnimationFile(anim, path));
    ASSERT_EQ(anim.GetFrameCount(), 2);
    EXPECT_EQ(anim.GetFrame(0)->m_wDelay, 30);
    EXPECT_EQ(anim.GetFrame(1)->m_wDelay, 50);
    // Pixel (1, 1) is the dot in "7.", so the cursor's mask must arrive as alpha 0.
    EXPECT_EQ(PixelAt(FirstImageOf(anim.GetFrame(1)), 1, 1) >> 24, 0u);
}

// The quiet load takes one image and does not convert it: it stays 8-bit, the second block is
// ignored, and the animation gets the image's size, 4 x 3, instead of the file's 8 x 6 screen.
TEST_F(Import, QuietLoadKeepsTheFirstImageAsItIs) {
    const std::string path = PathOf("quiet.gif");
    WriteChain(path, QEL_FORMAT_GIF,
               {{{"1234", "5678", "9abc"}, 0, 0, 10, 0x04, 0x00}, {{"12"}, 1, 1, 10, 0, 0}});
    CAnimation anim;
    ASSERT_TRUE(LoadAnimationFileQuiet(anim, path));
    ASSERT_EQ(anim.GetFrameCount(), 1);
    EXPECT_EQ(FirstImageOf(anim.GetFrame(0))->biBitCount, 8);
    EXPECT_EQ(anim.m_nWidth, 4);
    EXPECT_EQ(anim.m_nHeight, 3);
    EXPECT_EQ(anim.GetFrame(0)->m_wDelay, 10);
    EXPECT_EQ((anim.GetFrame(0)->m_byControl >> 2) & 7, 1);
}

// Files that cannot be imported leave the container empty, whatever it held, and the
// application's JPEG background colour as it was.
TEST_F(Import, FailuresLeaveTheContainerEmpty) {
    app.m_crJpegBackground = RGB(1, 2, 3);
    const std::string garbage = PathOf("garbage.gif");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // load.
    std::ofstream(garbage, std::ios::binary) << "GIF89a this is not an image";
    const std::string project = PathOf("banner.zrt");
    std::ofstream(project, std::ios::binary) << "project";
    const std::string truncated = PathOf("cut.png");
    WriteStill(truncated, QEL_FORMAT_PNG, SolidImage(4, 4, 0xFF00FF00));
    // A PNG has an 8-byte signature and a 25-byte header chunk, 33 bytes together, so 30 bytes end
    // inside that first chunk.
    std::filesystem::resize_file(truncated, 30);
    // The last two names are not written by this test: one has an image extension, the other does
    // not.
    for (const std::string& path :
         {garbage, project, truncated, PathOf("missing.bmp"), PathOf("note.txt")}) {
        SCOPED_TRACE(path);
        CAnimation anim;
        // The container starts with a frame and a width, so the checks below show that a failed
        // load clears both.
        PlaceImage(AppendFrame(anim), SolidImage(2, 2, 0xFF000000), 0, 0);
        anim.m_nWidth = 2;
        EXPECT_FALSE(LoadAnimationFile(anim, path));
        EXPECT_EQ(anim.GetFrameCount(), 0);
        EXPECT_EQ(anim.m_nWidth, 0);
        EXPECT_FALSE(LoadAnimationFileQuiet(anim, path));
        EXPECT_EQ(anim.GetFrameCount(), 0);
    }
    EXPECT_EQ(app.m_crJpegBackground, RGB(1, 2, 3));
}

} // namespace
