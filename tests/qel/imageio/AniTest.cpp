/*
 * Checks saving and loading of animated cursors. One test saves a chain of two images and loads it
 * again, one loads built files with and without a play order and rates, and a table of damaged
 * files must each fail with the right code. The first step of an animation lives in the pack
 * itself and later steps follow through m_pNext. A loaded chain owns its images, so they are
 * released with DestroyAllDibs after the checks.
 */
#include "ImageTestUtil.h"

#include <gtest/gtest.h>

using namespace ImageTest;

namespace {

// Builds a cursor file with one 6 by 5 image. The shade becomes the first byte of every pixel, by
// which a test can tell which frame it got. Type 2 marks a cursor, where the two directory fields
// hold the hot spot instead of planes and bit count.
Bytes CursorFile(BYTE shade, WORD hotX, WORD hotY) {
    const DibPtr image = MakeBgra(6, 5, [=](int x, int) { return Bgra{shade, BYTE(x), 9, 255}; });
    IconEntryFields e;
    e.planesOrHotX = hotX;
    e.bitsOrHotY = hotY;
    e.data = IconBitmapData(image.get(), nullptr);
    return BuildIcon(2, {e});
}

TEST(AniSave, ChainKeepsRatesHotSpotsAndMasks) {
    const DibPtr a =
        MakeIndexed(16, 16, 8, {{0, 0, 255, 0}, {255, 0, 0, 0}}, [](int x, int) { return x & 1; });
    // Alpha varies from 0 to 11 * 9 = 99, so the second image tests that partial transparency
    // survives without a mask.
    const DibPtr b = MakeBgra(12, 10, [](int x, int y) { return Bgra{1, 2, 3, BYTE(x * y)}; });
    const DibPtr mask = MakeMask(16, 16, [](int x, int y) { return x == y; });
    CQelImageInfoPack pack;
    pack.m_nFormat = QEL_FORMAT_ANI;
    pack.m_pDib = a.get();
    pack.m_pMask = mask.get();
    pack.m_nLeft = 3;
    pack.m_nTop = 4;
    pack.m_dwDelay = 25;
    auto* second = new CQelSubImageBlock;
    second->m_pDib = b.get();
    second->m_dwDelay = 50;
    second->m_nLeft = 11;
    pack.m_pNext = second;
    // The chain is linked in both directions, with the pack as its head.
    second->m_pPrev = &pack;
    Bytes file;
    ASSERT_EQ(SaveImageToMemory(&pack, file, nullptr), QEL_OK);
    // The DibPtr variables own these images. The borrowed pointers are cleared so that the chain
    // refers to none of them when it is destroyed.
    pack.m_pDib = pack.m_pMask = second->m_pDib = nullptr;

    CQelImageInfoPack loaded;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_ANI, file, loaded), QEL_OK);
    ASSERT_EQ(BlockCount(loaded), 2u);
    EXPECT_EQ(loaded.m_nKind, 1);
    EXPECT_EQ(loaded.m_nFrameCount, 2);
    // Delays are in 1/100 s but the file counts in 1/60 s. 25 and 50 become exactly 15 and 30, so
    // nothing is lost to rounding.
    EXPECT_EQ(loaded.m_dwDelay, 25u);
    EXPECT_EQ(loaded.m_pNext->m_dwDelay, 50u);
    // The hot spot is packed into one value, x in the low word and y in the high word; it was
    // given as m_nLeft and m_nTop.
    EXPECT_EQ(loaded.m_dwOption, 3u | (4u << 16));
    EXPECT_TRUE(SamePixels(loaded.m_pDib, a.get()));
    EXPECT_TRUE(SamePixels(loaded.m_pMask, mask.get()));
    EXPECT_TRUE(SamePixels(loaded.m_pNext->m_pDib, b.get()));
    loaded.DestroyAllDibs();
}

TEST(AniLoad, SequenceAndRatesGiveOneBlockPerStep) {
    AniFields s;
    s.frames = {CursorFile(10, 1, 2), CursorFile(20, 0, 0)};
    // Two stored frames play as three steps, with frame 1 shown twice.
    s.sequence = {1, 0, 1};
    s.rates = {6, 12, 30}; // jiffies: 1/60 s
    CQelImageInfoPack pack;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_ANI, BuildAni(s), pack), QEL_OK);
    ASSERT_EQ(BlockCount(pack), 3u);
    const CQelSubImageBlock* b1 = pack.m_pNext;
    const CQelSubImageBlock* b2 = b1->m_pNext;
    // 6 jiffies are 6 * 100 / 60 = 10 hundredths of a second; 12 and 30 give 20 and 50 in the same
    // way.
    EXPECT_EQ(pack.m_dwDelay, 10u);
    EXPECT_EQ(b1->m_dwDelay, 20u);
    EXPECT_EQ(b2->m_dwDelay, 50u);
    // The sequence begins with frame 1, whose shade is 20, and goes on to frame 0 with 10.
    EXPECT_EQ(PixelAt(pack.m_pDib, 0, 0)[0], 20);
    EXPECT_EQ(PixelAt(b1->m_pDib, 0, 0)[0], 10);
    EXPECT_TRUE(SamePixels(pack.m_pDib, b2->m_pDib));
    EXPECT_NE(pack.m_pDib, b2->m_pDib); // every block owns its image
    EXPECT_EQ(pack.m_dwOption, 0u);     // the first step's frame has its hot spot at 0, 0
    pack.DestroyAllDibs();

    s.rates.clear(); // without a rate chunk every step takes the header's rate
    s.sequence.clear();
    s.jifRate = 3;
    // Without a sequence the frames play once each in file order. The pack can be loaded again
    // because its images were just released.
    ASSERT_EQ(LoadBytes(QEL_FORMAT_ANI, BuildAni(s), pack), QEL_OK);
    EXPECT_EQ(BlockCount(pack), 2u);
    // The header's 3 jiffies are 5 hundredths of a second.
    EXPECT_EQ(pack.m_pNext->m_dwDelay, 5u);
    // Frame 0 now comes first, so its hot spot (1, 2) is the one reported.
    EXPECT_EQ(pack.m_dwOption, 1u | (2u << 16));
    pack.DestroyAllDibs();
}

struct BadAni {
    const char* name;
    QELRESULT expected;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    Bytes (*build)();
};

// A sound animation that the cases below start from, each spoiling one thing, so that a failure
// has a single cause.
AniFields TwoFrames() {
    AniFields s;
    s.frames = {CursorFile(1, 0, 0), CursorFile(2, 0, 0)};
    return s;
}

class AniMalformed : public testing::TestWithParam<BadAni> {};

// Checks the exact code and that the pack is left without images, even when an earlier frame in
// the file was sound.
TEST_P(AniMalformed, FailsWithoutImages) {
    CQelImageInfoPack pack;
    EXPECT_EQ(LoadBytes(QEL_FORMAT_ANI, GetParam().build(), pack), GetParam().expected);
    EXPECT_TRUE(HoldsNoImages(pack));
}

INSTANTIATE_TEST_SUITE_P(Cases, AniMalformed,
                         testing::Values(BadAni{"ChunkPastTheFile", QEL_E_BADFORMAT,
                                                [] {
                                                    Bytes b = BuildAni(TwoFrames());
                                                    Patch32(b, 16,
                                                            0x7FFFFFF0); // the anih chunk's length
                                                    return b;
                                                }},
                                         BadAni{"RiffSizePastTheFile", QEL_E_BADFORMAT,
                                                [] {
                                                    Bytes b = BuildAni(TwoFrames());
                                                    // The RIFF size leaves out its own first 8 bytes, so
                                                    // giving the whole file size claims 8 bytes too
                                                    // many.
                                                    Patch32(b, 4, static_cast<uint32_t>(b.size()));
                                                    return b;
                                                }},
                                         BadAni{"ShortHeader", QEL_E_BADFORMAT,
                                                [] {
                                                    Bytes b = BuildAni(TwoFrames());
                                                    // The header structure takes 36 bytes, so a chunk of
                                                    // 8 cannot hold it.
                                                    Patch32(b, 16, 8);
                                                    return b;
                                                }},
                                         BadAni{"SequenceOutOfRange", QEL_E_BADFORMAT,
                                                [] {
                                                    AniFields s = TwoFrames();
                                                    // Two frames allow the indexes 0 and 1, so 2 is the
                                                    // first one out of range.
                                                    s.sequence = {0, 2};
                                                    return BuildAni(s);
                                                }},
                                         BadAni{"NoFrames", QEL_E_BADFORMAT,
                                                [] {
                                                    AniFields s = TwoFrames();
                                                    s.frames.clear();
                                                    return BuildAni(s);
                                                }},
                                         BadAni{"RawBitmapFrames", QEL_E_UNSUPPORTED,
                                                [] {
                                                    AniFields s = TwoFrames();
                                                    // Clears the flag that says the frames are icon or
                                                    // cursor files. Such a file is well formed, which is
                                                    // why it is reported as unsupported and not as bad.
                                                    s.flags = 0;
                                                    return BuildAni(s);
                                                }},
                                         BadAni{"BrokenFrame", QEL_E_BADFORMAT,
                                                [] {
                                                    AniFields s = TwoFrames();
                                                    // The icon header and its one directory entry take 6
                                                    // + 16 = 22 bytes, so just 8 bytes are left after
                                                    // them. The file around the frame is built
                                                    // afterwards and stays consistent.
                                                    s.frames[1].resize(30);
                                                    return BuildAni(s);
                                                }},
                                         BadAni{"NotAnAnimatedCursor", QEL_E_BADFORMAT,
                                                [] {
                                                    Bytes b = BuildAni(TwoFrames());
                                                    // Byte 8 starts the form type that follows "RIFF"
                                                    // and the size, so the file no longer names itself
                                                    // an animated cursor.
                                                    b[8] = 'W';
                                                    return b;
                                                }},
                                         BadAni{"FrameListPastItsParent", QEL_E_BADFORMAT,
                                                [] {
                                                    Bytes b = BuildAni(TwoFrames());
                                                    // The first icon chunk inside the list claims
                                                    // more than the list holds.
                                                    for (size_t i = 12; i + 8 < b.size(); ++i)
                                                        if (b[i] == 'i' && b[i + 1] == 'c' &&
                                                            b[i + 2] == 'o' && b[i + 3] == 'n') {
                                                            // The length follows the four letters of the chunk
                                                            // name. Only the first match is changed, and the
                                                            // loop then stops.
                                                            Patch32(b, i + 4, 0x10000);
                                                            break;
                                                        }
                                                    return b;
                                                }}),
                         [](const testing::TestParamInfo<BadAni>& info) {
                             // These names become part of the test names, so they must be unique
                             // and use only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

} // namespace
