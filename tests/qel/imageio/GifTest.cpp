/*
 * Saves GIF files from chains of indexed images and loads them back, and loads files built from
 * GifFields, to check both directions of the GIF code. Frames are linked blocks whose head is the
 * pack itself. Test images belong to DibPtr objects, so a saved chain drops its pointers before
 * the pack goes, while a loaded pack is freed with DestroyAllDibs. Where a round trip could hide a
 * writer's choice, such as the loop count or code size, the raw bytes are read instead.
 */
#include "ImageTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace ImageTest;

namespace {

// Row by row indices that wrap at mod: a 3 x 2 ramp with mod 4 is 0 1 2 3 0 1.
std::vector<int> IndexRamp(int w, int h, int mod) {
    std::vector<int> p;
    for (int i = 0; i < w * h; ++i)
        p.push_back(i % mod);
    return p;
}

TEST(GifSave, AnimatedChainKeepsOffsetsDelaysDisposalInterlaceAndLoops) {
    const std::vector<Bgra> other = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {10, 11, 12, 0}};
    DibPtr f0 = MakeIndexed(40, 30, 8, kFourColours, [](int x, int y) { return (x + y) % 4; });
    // Index 3 is the transparent one: visible pixels use the other three.
    DibPtr f1 = MakeIndexed(9, 11, 8, kFourColours, [](int x, int y) { return (x * y) % 3; });
    DibPtr f2 = MakeIndexed(5, 4, 8, other, [](int x, int) { return x % 4; });
    DibPtr m1 = MakeMask(9, 11, [](int x, int y) { return x == y; });

    CQelImageInfoPack pack;
    CQelGifExportData options;
    options.m_nLoopCount = 3;
    options.m_nPaletteSize = 4;
    pack.m_nFormat = QEL_FORMAT_GIF;
    pack.m_nWidth = 40;
    pack.m_nHeight = 30;
    pack.m_pGifData = &options;
    pack.m_pDib = f0.get();
    pack.m_dwDelay = 20;
    pack.m_byGraphicCtrl = 2 << 2;
    // Linked blocks are allocated with new because the pack deletes its chain; the images they
    // point to are not part of that.
    auto* b1 = new CQelSubImageBlock;
    b1->m_pDib = f1.get();
    b1->m_pMask = m1.get();
    b1->m_dwTransIndex = 3;
    b1->m_nLeft = 7;
    b1->m_nTop = 12;
    b1->m_dwDelay = 35;
    b1->m_byGraphicCtrl = 3 << 2;
    b1->m_byImageDesc = 0x40;
    auto* b2 = new CQelSubImageBlock;
    b2->m_pDib = f2.get();
    b2->m_nLeft = 30;
    b2->m_nTop = 25;
    b2->m_dwDelay = 500;
    pack.m_pNext = b1;
    b1->m_pPrev = &pack;
    b1->m_pNext = b2;
    b2->m_pPrev = b1;
    Bytes file;
    ASSERT_EQ(SaveImageToMemory(&pack, file, nullptr), QEL_OK);
    for (CQelSubImageBlock* b = &pack; b; b = b->m_pNext)
        b->m_pDib = b->m_pMask = nullptr;

    const std::string text(file.begin(), file.end());
    const size_t netscape = text.find("NETSCAPE2.0");
    ASSERT_NE(netscape, std::string::npos);
    // The 11-byte name is followed by a sub-block length at +11, the id 1 at +12 and the loop
    // count at +13 and +14, low byte first: 3, 0.
    EXPECT_EQ(file[netscape + 12], 1);
    EXPECT_EQ(file[netscape + 13], 3);
    EXPECT_EQ(file[netscape + 14], 0);

    CQelImageInfoPack loaded;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_GIF, file, loaded), QEL_OK);
    ASSERT_EQ(BlockCount(loaded), 3u);
    EXPECT_EQ(loaded.m_nKind, 1);
    EXPECT_EQ(loaded.m_nFrameCount, 3);
    EXPECT_EQ(loaded.m_nWidth, 40);
    EXPECT_EQ(loaded.m_nHeight, 30);
    const CQelSubImageBlock* l1 = loaded.m_pNext;
    const CQelSubImageBlock* l2 = l1->m_pNext;
    EXPECT_EQ(l1->m_pPrev, &loaded);
    EXPECT_EQ(loaded.m_dwDelay, 20u);
    EXPECT_EQ((loaded.m_byGraphicCtrl >> 2) & 7, 2);
    EXPECT_EQ(l1->m_nLeft, 7);
    EXPECT_EQ(l1->m_nTop, 12);
    EXPECT_EQ(l1->m_dwDelay, 35u);
    EXPECT_EQ((l1->m_byGraphicCtrl >> 2) & 7, 3);
    EXPECT_EQ(l1->m_byImageDesc & 0x40, 0x40);
    EXPECT_EQ(l1->m_dwTransIndex, 3u);
    ASSERT_NE(l1->m_pMask, nullptr);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(MaskBit(l1->m_pMask, x, y), x == y);
            // Masked pixels are stored as the transparent index, so their original index is lost
            // and only the others can be compared.
            if (x != y) {
                EXPECT_EQ(IndexAt(l1->m_pDib, x, y), (x * y) % 3) << x << "," << y;
            }
        }
    // The last frame's palette differs from the global one: it travels as a local table.
    EXPECT_EQ(l2->m_byImageDesc & 0x80, 0x80);
    EXPECT_EQ(l2->m_dwDelay, 500u);
    EXPECT_EQ(PixelAt(l2->m_pDib, 2, 1), (Bgra{7, 8, 9, 255}));
    EXPECT_EQ(loaded.m_byImageDesc & 0x80, 0); // the first uses the global table
    loaded.DestroyAllDibs();
}

// The LZW minimum code size byte of each image of a GIF file, in file order.
std::vector<int> CodeSizesOf(const Bytes& file) {
    std::vector<int> sizes;
    // The signature and screen descriptor take 13 bytes, and byte 10 says whether a global table
    // follows and how long it is. A size field of 7 means 2 << 7 = 256 entries, 768 bytes, so the
    // blocks start at 781.
    size_t pos = 13 + ((file[10] & 0x80) ? 3 * (size_t(2) << (file[10] & 7)) : 0);
    // Sub-blocks are a length byte and that many bytes, up to a zero length. The final increment
    // steps over that zero, leaving pos on the next block.
    const auto skipSubBlocks = [&] {
        while (pos < file.size() && file[pos] != 0)
            pos += 1 + file[pos];
        ++pos;
    };
    while (pos < file.size() && file[pos] != 0x3B) {
        if (file[pos] == 0x21) {
            // Passes the extension introducer and its label; what follows is plain sub-blocks,
            // whatever the extension.
            pos += 2;
            skipSubBlocks();
        } else if (file[pos] == 0x2C && pos + 10 < file.size()) {
            // The image descriptor is 10 bytes with its packed byte last. A local table, if
            // flagged there, sits between it and the code size byte.
            const BYTE packed = file[pos + 9];
            pos += 10 + ((packed & 0x80) ? 3 * (size_t(2) << (packed & 7)) : 0);
            sizes.push_back(file[pos++]);
            skipSubBlocks();
        } else {
            // An unknown byte ends the walk with the sizes found so far, and the callers notice
            // through their comparison of the result.
            break;
        }
    }
    return sizes;
}

// An image declares the fewest code bits that hold the indices it uses, whatever the global
// table's size; the transparent index counts when the image has transparent pixels.
TEST(GifSave, CodesEachImageAtTheSizeItsIndicesNeed) {
    std::vector<Bgra> palette;
    for (int i = 0; i < 256; ++i)
        palette.push_back({BYTE(i), BYTE(255 - i), BYTE(i * 7), 0});
    const struct {
        const char* name;
        int largest; // indices 0..largest, in a pattern
        // Indices up to 40 need 6 bits, as 40 is below 64. Two colours would fit in 1 bit, but GIF
        // allows no code size under 2. In the masked case the pixels need 3 bits and the
        // transparent index 200 needs 8, which decides.
        int codeSize;
        bool masked; // a transparent diagonal with index 200
    } kCases[] = {
        {"every index", 255, 8, false},
        {"indices 0..7", 7, 3, false},
        {"indices 0..1", 1, 2, false},
        {"indices 0..40", 40, 6, false},
        {"indices 0..7 with transparent pixels", 7, 8, true},
    };
    std::vector<DibPtr> images;
    CQelImageInfoPack pack;
    CQelGifExportData options;
    options.m_nPaletteSize = 256;
    pack.m_nFormat = QEL_FORMAT_GIF;
    pack.m_pGifData = &options;
    CQelSubImageBlock* block = &pack;
    for (const auto& c : kCases) {
        // The first case lives in the pack itself; later ones get a block linked behind it.
        if (!images.empty()) {
            auto* next = new CQelSubImageBlock;
            next->m_pPrev = block;
            block->m_pNext = next;
            block = next;
        }
        const int largest = c.largest;
        // Counts through the pixels in row order and wraps after largest. With 23 x 17 = 391
        // pixels, even the case of 256 indices reaches its highest one.
        images.push_back(MakeIndexed(
            23, 17, 8, palette, [largest](int x, int y) { return (x + 23 * y) % (largest + 1); }));
        block->m_pDib = images.back().get();
        if (c.masked) {
            images.push_back(MakeMask(23, 17, [](int x, int y) { return x == y; }));
            block->m_pMask = images.back().get();
            block->m_dwTransIndex = 200;
        }
    }
    Bytes file;
    ASSERT_EQ(SaveImageToMemory(&pack, file, nullptr), QEL_OK);
    for (CQelSubImageBlock* b = &pack; b; b = b->m_pNext)
        b->m_pDib = b->m_pMask = nullptr;

    const std::vector<int> sizes = CodeSizesOf(file);
    ASSERT_EQ(sizes.size(), std::size(kCases));
    CQelImageInfoPack loaded;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_GIF, file, loaded), QEL_OK);
    const CQelSubImageBlock* l = &loaded;
    for (size_t i = 0; i < std::size(kCases); ++i, l = l->m_pNext) {
        const auto& c = kCases[i];
        EXPECT_EQ(sizes[i], c.codeSize) << c.name;
        ASSERT_TRUE(l && l->m_pDib) << c.name;
        EXPECT_EQ(l->m_byImageDesc & 0x80, 0) << c.name; // no table of its own
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 23; ++x) {
                if (c.masked && x == y) {
                    EXPECT_TRUE(MaskBit(l->m_pMask, x, y)) << c.name;
                    continue;
                }
                ASSERT_EQ(IndexAt(l->m_pDib, x, y), (x + 23 * y) % (c.largest + 1))
                    << c.name << " at " << x << "," << y;
            }
    }
    loaded.DestroyAllDibs();
}

// Data long enough to fill the code table again and again reads back the same, at every code
// size, also interlaced.
TEST(GifSave, LongNoisyImagesReadBackAtEveryCodeSize) {
    std::vector<Bgra> palette;
    for (int i = 0; i < 256; ++i)
        palette.push_back({BYTE(i), BYTE(i / 2), BYTE(255 - i), 0});
    // A fixed seed makes the noise the same on each run, so a failure can be repeated. The
    // unsigned arithmetic may wrap without harm.
    uint32_t seed = 7;
    const auto random = [&seed](int n) {
        seed = seed * 214013u + 2531011u;
        return int((seed >> 16) & 0x7FFF) % n;
    };
    for (int codeSize = 2; codeSize <= 8; ++codeSize)
        for (bool interlaced : {false, true}) {
            const int colours = 1 << codeSize;
            std::vector<int> indices(300 * 200);
            for (size_t i = 0; i < indices.size(); ++i)
                indices[i] = i % 11 < 4 ? int(i / 300) % colours : random(colours);
            DibPtr image = MakeIndexed(300, 200, 8, palette,
                                       [&](int x, int y) { return indices[size_t(y) * 300 + x]; });
            CQelImageInfoPack pack;
            CQelGifExportData options;
            options.m_nPaletteSize = 256;
            pack.m_nFormat = QEL_FORMAT_GIF;
            pack.m_pGifData = &options;
            pack.m_pDib = image.get();
            pack.m_byImageDesc = interlaced ? 0x40 : 0;
            Bytes file;
            ASSERT_EQ(SaveImageToMemory(&pack, file, nullptr), QEL_OK);
            pack.m_pDib = nullptr;
            ASSERT_EQ(CodeSizesOf(file), std::vector<int>{codeSize});
            CQelImageInfoPack loaded;
            ASSERT_EQ(LoadBytes(QEL_FORMAT_GIF, file, loaded), QEL_OK);
            bool same = true;
            // Stops at the first difference, so a broken image gives one failure instead of up to
            // 60000.
            for (int y = 0; y < 200 && same; ++y)
                for (int x = 0; x < 300 && same; ++x)
                    same = IndexAt(loaded.m_pDib, x, y) == indices[size_t(y) * 300 + x];
            EXPECT_TRUE(same) << "code size " << codeSize << (interlaced ? " interlaced" : "");
            loaded.DestroyAllDibs();
        }
}

TEST(GifSave, AFrameAfterALocalPaletteUsesTheGlobalOneAgain) {
    const std::vector<Bgra> other = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    DibPtr f0 = MakeIndexed(2, 2, 8, kFourColours, [](int x, int) { return x; });
    DibPtr f1 = MakeIndexed(2, 2, 8, other, [](int x, int) { return x; });
    // Uses indices 2 and 3 only. The local palette before it has just two entries, so a reader or
    // writer that kept it in force could not give the right colour.
    DibPtr f2 = MakeIndexed(2, 2, 8, kFourColours, [](int x, int) { return x + 2; });
    CQelImageInfoPack pack;
    pack.m_nFormat = QEL_FORMAT_GIF;
    pack.m_pDib = f0.get();
    CQelSubImageBlock* last = &pack;
    for (BITMAPINFOHEADER* dib : {f1.get(), f2.get()}) {
        auto* b = new CQelSubImageBlock;
        b->m_pDib = dib;
        b->m_pPrev = last;
        last->m_pNext = b;
        last = b;
    }
    Bytes file;
    ASSERT_EQ(SaveImageToMemory(&pack, file, nullptr), QEL_OK);
    for (CQelSubImageBlock* b = &pack; b; b = b->m_pNext)
        b->m_pDib = nullptr;
    CQelImageInfoPack loaded;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_GIF, file, loaded), QEL_OK);
    ASSERT_EQ(BlockCount(loaded), 3u);
    EXPECT_EQ(PixelAt(loaded.m_pNext->m_pDib, 1, 0), (Bgra{4, 5, 6, 255}));
    EXPECT_EQ(loaded.m_pNext->m_pNext->m_byImageDesc & 0x80, 0);
    EXPECT_EQ(PixelAt(loaded.m_pNext->m_pNext->m_pDib, 1, 0), (Bgra{9, 9, 9, 255}));
    loaded.DestroyAllDibs();
}

TEST(GifSave, RejectsWhatItCannotWrite) {
    const DibPtr truecolour = MakeBgr(4, 4, Pattern);
    QELRESULT r = QEL_OK;
    SaveOne(QEL_FORMAT_GIF, truecolour.get(), nullptr, 0, &r);
    EXPECT_EQ(r, QEL_E_INVALIDARG);

    // A mask needs a transparent index a palette can hold, and the mask's own size.
    const DibPtr image = MakeIndexed(4, 4, 8, kFourColours, [](int, int) { return 1; });
    // One column narrower than the image, which is enough to be refused.
    const DibPtr small = MakeMask(3, 4, [](int, int) { return true; });
    SaveOne(QEL_FORMAT_GIF, image.get(), small.get(), 0, &r);
    EXPECT_EQ(r, QEL_E_INVALIDARG);
    const DibPtr mask = MakeMask(4, 4, [](int, int) { return true; });
    CQelImageInfoPack pack;
    pack.m_nFormat = QEL_FORMAT_GIF;
    pack.m_pDib = image.get();
    pack.m_pMask = mask.get();
    // The mask now has the right size, so the index, far past what a palette holds, is the only
    // fault.
    pack.m_dwTransIndex = 0xFFFFFFFF;
    Bytes out;
    EXPECT_EQ(SaveImageToMemory(&pack, out, nullptr), QEL_E_INVALIDARG);
    // With a usable index, the negative left edge is what must fail.
    pack.m_dwTransIndex = 0;
    pack.m_nLeft = -1;
    EXPECT_EQ(SaveImageToMemory(&pack, out, nullptr), QEL_E_INVALIDARG);
    EXPECT_TRUE(out.empty());
    pack.m_pDib = pack.m_pMask = nullptr;
}

TEST(GifLoad, InterlacedRowsLandInDisplayOrder) {
    GifFields gif;
    gif.width = 3;
    gif.height = 10;
    gif.globalPalette = kFourColours;
    GifFrameFields f;
    f.width = 3;
    f.height = 10;
    f.interlaced = true;
    // The pixels are listed in display order, but the file holds rows 0, 8, 4, 2, 6 and then the
    // odd ones. A loader that ignored interlacing would put row 8, value 0, at y = 1, where 1 is
    // expected.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 3; ++x)
            f.pixels.push_back(y % 4);
    gif.frames = {f};
    CQelImageInfoPack pack;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_GIF, BuildGif(gif), pack), QEL_OK);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(IndexAt(pack.m_pDib, 1, y), y % 4) << y;
    EXPECT_EQ(pack.m_byImageDesc & 0x40, 0x40);
    EXPECT_EQ(pack.m_nKind, 0);
    pack.DestroyAllDibs();
}

TEST(GifLoad, TransparencyLocalPalettesAndBackground) {
    GifFields gif;
    gif.width = gif.height = 4;
    gif.globalPalette = kFourColours;
    gif.background = 2;
    GifFrameFields a;
    a.width = a.height = 2;
    a.control = true;
    // Disposal method 1 in bits 2 to 4, and bit 0 to say that the transparent index counts. Pixels
    // (1, 0) and (0, 1) have that index, so they are the ones set in the mask.
    a.controlPacked = (1 << 2) | 1;
    a.delay = 7;
    a.transparent = 1;
    a.pixels = {0, 1, 1, 2};
    GifFrameFields b;
    b.left = b.top = 2;
    b.width = b.height = 2;
    b.localPalette = {{50, 60, 70, 0}, {80, 90, 100, 0}};
    b.pixels = {1, 0, 0, 1};
    gif.frames = {a, b};
    CQelImageInfoPack pack;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_GIF, BuildGif(gif), pack), QEL_OK);
    EXPECT_EQ(pack.m_crBackground, RGB(0, 0, 255)); // entry 2 is blue
    EXPECT_EQ(pack.m_nTransIndex, 1);
    EXPECT_EQ(pack.m_dwDelay, 7u);
    EXPECT_EQ(pack.m_byGraphicCtrl, (1 << 2) | 1);
    ASSERT_NE(pack.m_pMask, nullptr);
    EXPECT_FALSE(MaskBit(pack.m_pMask, 0, 0));
    EXPECT_TRUE(MaskBit(pack.m_pMask, 1, 0));
    EXPECT_TRUE(MaskBit(pack.m_pMask, 0, 1));
    const CQelSubImageBlock* second = pack.m_pNext;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_pMask, nullptr); // the control extension applies to one image only
    // Two local colours need only one bit a pixel, although the global table has four.
    EXPECT_EQ(second->m_pDib->biBitCount, 1);
    EXPECT_EQ(PixelAt(second->m_pDib, 0, 0), (Bgra{80, 90, 100, 255}));
    EXPECT_EQ(second->m_nLeft, 2);
    pack.DestroyAllDibs();
}

TEST(GifLoad, CodesPastThePaletteStayInsideIt) {
    GifFields gif;
    gif.globalPalette = kFourColours; // 4 entries: a 4-bit image with 16 palette slots
    GifFrameFields f;
    f.width = 3;
    f.codeSize = 8;
    // With 8-bit codes the file can name indices a 4-bit image cannot hold. The 7 fits, so it is
    // kept and shows the black of an unused slot; 200 does not fit and becomes 0.
    f.pixels = {2, 7, 200};
    gif.frames = {f};
    gif.width = 3;
    CQelImageInfoPack pack;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_GIF, BuildGif(gif), pack), QEL_OK);
    EXPECT_EQ(IndexAt(pack.m_pDib, 0, 0), 2);
    EXPECT_EQ(IndexAt(pack.m_pDib, 1, 0), 7);
    EXPECT_EQ(PixelAt(pack.m_pDib, 1, 0), (Bgra{0, 0, 0, 255}));
    EXPECT_EQ(IndexAt(pack.m_pDib, 2, 0), 0);
    pack.DestroyAllDibs();
}

TEST(GifLoad, FramesPastTheScreenWidenItAndAMissingTrailerIsAccepted) {
    GifFields gif;
    gif.width = gif.height = 2;
    gif.globalPalette = kFourColours;
    GifFrameFields f;
    f.left = 5;
    f.top = 1;
    f.width = 3;
    f.height = 2;
    f.pixels = IndexRamp(3, 2, 4);
    gif.frames = {f};
    gif.trailer = false;
    CQelImageInfoPack pack;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_GIF, BuildGif(gif), pack), QEL_OK);
    // The frame ends at 5 + 3 = 8 across and 1 + 2 = 3 down, past the 2 x 2 screen in both
    // directions.
    EXPECT_EQ(pack.m_nWidth, 8);
    EXPECT_EQ(pack.m_nHeight, 3);
    pack.DestroyAllDibs();
}

struct BadGif {
    const char* name;
    void (*spoil)(GifFields&);
};

class GifMalformed : public testing::TestWithParam<BadGif> {};

TEST_P(GifMalformed, FailsWithoutImages) {
    GifFields gif;
    gif.width = gif.height = 4;
    gif.globalPalette = kFourColours;
    GifFrameFields f;
    f.width = f.height = 4;
    f.pixels = IndexRamp(4, 4, 4);
    // Most entries spoil the second frame, so the first is intact when the fault turns up; the
    // load must then give up that image too, not return half a chain.
    gif.frames = {f, f};
    GetParam().spoil(gif);
    CQelImageInfoPack pack;
    EXPECT_NE(LoadBytes(QEL_FORMAT_GIF, BuildGif(gif), pack), QEL_OK);
    EXPECT_TRUE(HoldsNoImages(pack));
}

// Code sizes 1, 9 and 12 lie outside the 2 to 8 that GIF images use. Nine pixels of sixteen leave
// the second frame short, and that is an error, unlike a missing trailer.
INSTANTIATE_TEST_SUITE_P(
    Cases, GifMalformed,
    testing::Values(BadGif{"CodeSize1", [](GifFields& s) { s.frames[1].codeSize = 1; }},
                    BadGif{"CodeSize9", [](GifFields& s) { s.frames[1].codeSize = 9; }},
                    BadGif{"CodeSize12", [](GifFields& s) { s.frames[1].codeSize = 12; }},
                    BadGif{"ZeroWidth",
                           [](GifFields& s) {
                               s.frames[1].width = 0;
                               s.frames[1].pixels.clear();
                           }},
                    BadGif{"NoColourTable", [](GifFields& s) { s.globalPalette.clear(); }},
                    BadGif{"NoImages", [](GifFields& s) { s.frames.clear(); }},
                    BadGif{"TooFewPixels", [](GifFields& s) { s.frames[1].pixels.resize(9); }}),
    [](const testing::TestParamInfo<BadGif>& info) { return std::string(info.param.name); });

} // namespace
