// Every writable format: what SaveImage writes, LoadImage reads back.
#include "ImageTestUtil.h"

#include <gtest/gtest.h>

using namespace ImageTest;

namespace {

// Entries are blue, green, red and a fourth byte that carries no alpha. No two colours are the
// same, so a wrong index shows up as a wrong pixel.
const std::vector<Bgra> kPalette16 = {
    {0, 0, 0, 0},       {255, 0, 0, 0},     {0, 255, 0, 0},     {0, 0, 255, 0},
    {255, 255, 0, 0},   {0, 255, 255, 0},   {255, 0, 255, 0},   {128, 128, 128, 0},
    {10, 20, 30, 0},    {40, 50, 60, 0},    {70, 80, 90, 0},    {100, 110, 120, 0},
    {130, 140, 150, 0}, {160, 170, 180, 0}, {190, 200, 210, 0}, {255, 255, 255, 0}};

std::vector<Bgra> Palette(int count) {
    std::vector<Bgra> p;
    for (int i = 0; i < count; ++i)
        p.push_back(kPalette16[i % 16]);
    // Above 16 the repeated colours only fill the vector and are overwritten here. Blue is the
    // index itself, which keeps these entries distinct from one another: entry 20 is 20, 235, 60,
    // and in entry 100 red wraps from 300 to 44.
    if (count > 16)
        for (int i = 16; i < count; ++i)
            p[i] = Bgra{BYTE(i), BYTE(255 - i), BYTE(i * 3), 0};
    return p;
}

// Straight alpha with every level of transparency, including fully transparent pixels whose
// colour must survive where the format keeps it.
Bgra AlphaPattern(int x, int y) {
    Bgra c = Pattern(x, y);
    // Alpha is 0 at (0, 0) and 37 at (1, 0), and wraps at (7, 0), where 259 becomes 3, so
    // neighbouring pixels differ widely.
    c[3] = static_cast<BYTE>((x * 37 + y * 11) % 256);
    return c;
}

enum class Kind { bgra, bgr, indexed8, indexed4, indexed1 };

DibPtr MakeImage(Kind kind, int w, int h) {
    switch (kind) {
    case Kind::bgra:
        return MakeBgra(w, h, AlphaPattern);
    case Kind::bgr:
        return MakeBgr(w, h, Pattern);
    case Kind::indexed8:
        // At the 37 x 13 size used below, x * 7 + y takes every value from 0 to 264, so all 256
        // indices occur and the last few wrap round to 8.
        return MakeIndexed(w, h, 8, Palette(256), [](int x, int y) { return (x * 7 + y) % 256; });
    case Kind::indexed4:
        return MakeIndexed(w, h, 4, Palette(16), [](int x, int y) { return (x + y) % 16; });
    case Kind::indexed1:
        // A checkerboard: the bit flips at every step across or down, so a row shifted by one
        // pixel would not match.
        return MakeIndexed(w, h, 1, {{0, 0, 0, 0}, {255, 200, 100, 0}},
                           [](int x, int y) { return (x ^ y) & 1; });
    }
    return nullptr;
}

struct Case {
    const char* name;
    LONG format;
    Kind kind;
    // This can differ from the depth saved: tga8 goes in with 8 bits and comes back with 24.
    // samePalette must then be false, because IndexAt needs a palette image.
    int loadedBits;   // depth after loading
    bool samePalette; // indices and palette entries come back
    int tolerance;    // largest channel difference allowed
};

class RoundTrip : public testing::TestWithParam<Case> {};

TEST_P(RoundTrip, PixelsDepthAndPaletteComeBack) {
    const Case& c = GetParam();
    // Odd sizes exercise row padding and partial bytes of 1- and 4-bit rows.
    const DibPtr image = MakeImage(c.kind, 37, 13);
    QELRESULT r = QEL_OK;
    // JPEG takes the 100 as its quality; the other formats are handed the same option word.
    const Bytes file = SaveOne(c.format, image.get(), nullptr, 100, &r);
    ASSERT_EQ(r, QEL_OK);
    ASSERT_FALSE(file.empty());

    CQelImageInfoPack pack;
    ASSERT_EQ(LoadBytes(c.format, file, pack), QEL_OK);
    ASSERT_NE(pack.m_pDib, nullptr);
    EXPECT_EQ(pack.m_pDib->biBitCount, c.loadedBits);
    EXPECT_EQ(pack.m_nWidth, 37);
    EXPECT_EQ(pack.m_nHeight, 13);
    // No mask was saved, so none may appear; transparency in the 32-bit cases stays in the alpha
    // channel.
    EXPECT_EQ(pack.m_pMask, nullptr);
    // On a size mismatch the function returns 256, above every tolerance in the table, so a wrong
    // size fails here as well.
    EXPECT_LE(MaxChannelDifference(image.get(), pack.m_pDib), c.tolerance);
    // Equal colours would not reveal a palette whose entries were reordered, so the indices are
    // compared too. ASSERT stops at the first wrong pixel instead of reporting up to 481 of them.
    if (c.samePalette) {
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ(IndexAt(pack.m_pDib, x, y), IndexAt(image.get(), x, y)) << x << "," << y;
    }
    pack.DestroyAllDibs();
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, RoundTrip,
    testing::Values(Case{"bmp32", QEL_FORMAT_BMP, Kind::bgra, 32, false, 0},
                    Case{"bmp24", QEL_FORMAT_BMP, Kind::bgr, 24, false, 0},
                    Case{"bmp8", QEL_FORMAT_BMP, Kind::indexed8, 8, true, 0},
                    Case{"bmp4", QEL_FORMAT_BMP, Kind::indexed4, 4, true, 0},
                    Case{"bmp1", QEL_FORMAT_BMP, Kind::indexed1, 1, true, 0},
                    Case{"png32", QEL_FORMAT_PNG, Kind::bgra, 32, false, 0},
                    Case{"png24", QEL_FORMAT_PNG, Kind::bgr, 24, false, 0},
                    Case{"png8", QEL_FORMAT_PNG, Kind::indexed8, 8, true, 0},
                    Case{"png4", QEL_FORMAT_PNG, Kind::indexed4, 4, true, 0},
                    Case{"png1", QEL_FORMAT_PNG, Kind::indexed1, 1, true, 0},
                    Case{"tiff32", QEL_FORMAT_TIFF, Kind::bgra, 32, false, 0},
                    Case{"tiff24", QEL_FORMAT_TIFF, Kind::bgr, 24, false, 0},
                    Case{"tiff8", QEL_FORMAT_TIFF, Kind::indexed8, 8, true, 0},
                    Case{"tiff4", QEL_FORMAT_TIFF, Kind::indexed4, 4, true, 0},
                    Case{"tiff1", QEL_FORMAT_TIFF, Kind::indexed1, 1, true, 0},
                    // Quality 100 still rounds through YCbCr and 4:2:0 chroma.
                    Case{"jpeg24", QEL_FORMAT_JPEG, Kind::bgr, 24, false, 80},
                    Case{"jpeg8", QEL_FORMAT_JPEG, Kind::indexed1, 24, false, 80},
                    Case{"pcx24", QEL_FORMAT_PCX, Kind::bgr, 24, false, 0},
                    Case{"tga32", QEL_FORMAT_TGA, Kind::bgra, 32, false, 0},
                    Case{"tga8", QEL_FORMAT_TGA, Kind::indexed8, 24, false, 0},
                    Case{"psd24", QEL_FORMAT_PSD, Kind::bgr, 24, false, 0}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(RoundTripJpeg, QualityComesFromTheOptionWord) {
    const DibPtr image = MakeBgr(64, 64, Pattern);
    const Bytes low = SaveOne(QEL_FORMAT_JPEG, image.get(), nullptr, 10);
    const Bytes high = SaveOne(QEL_FORMAT_JPEG, image.get(), nullptr, 95);
    const Bytes unset = SaveOne(QEL_FORMAT_JPEG, image.get(), nullptr, 0);
    const Bytes ninety = SaveOne(QEL_FORMAT_JPEG, image.get(), nullptr, 90);
    // An empty file from a failed save would pass the size comparison below, so it is ruled out
    // first.
    ASSERT_FALSE(low.empty());
    EXPECT_LT(low.size() * 2, high.size());
    // Comparing whole files works because the same image and settings encode to the same bytes. It
    // also fixes the default at 90.
    EXPECT_EQ(unset, ninety); // 0 means the default quality
}

TEST(RoundTripGif, PaletteMaskAndIndicesComeBack) {
    // Index 5 marks transparency; masked pixels carry other indices in the image and must come
    // back as the transparent index under the mask.
    const DibPtr image =
        MakeIndexed(21, 9, 8, Palette(8), [](int x, int y) { return (x + 2 * y) % 5; });
    // The image's indices are (x + 2 * y) % 5 and so stay within 0 to 4. A 5 in the loaded file
    // can therefore come only from these six masked pixels.
    const DibPtr mask = MakeMask(21, 9, [](int x, int y) { return x < 3 && y < 2; });
    CQelImageInfoPack pack;
    CQelGifExportData options;
    options.m_bAnimation = 0;
    options.m_nPaletteSize = 8;
    pack.m_nFormat = QEL_FORMAT_GIF;
    pack.m_pDib = image.get();
    pack.m_pMask = mask.get();
    pack.m_dwTransIndex = 5;
    // The pack holds only a pointer, so options has to live until the save returns.
    pack.m_pGifData = &options;
    Bytes file;
    ASSERT_EQ(SaveImageToMemory(&pack, file, nullptr), QEL_OK);
    // The DibPtrs own both images, so the pack drops its pointers once the file is written.
    pack.m_pDib = pack.m_pMask = nullptr;

    CQelImageInfoPack loaded;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_GIF, file, loaded), QEL_OK);
    ASSERT_NE(loaded.m_pMask, nullptr);
    EXPECT_EQ(loaded.m_pDib->biBitCount, 4); // 8 colours need 4 bits
    EXPECT_EQ(loaded.m_dwTransIndex, 5u);
    // Bit 0 of a GIF graphic control's packed byte says that a transparent index is present.
    EXPECT_EQ(loaded.m_byGraphicCtrl & 1, 1);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 21; ++x) {
            const bool masked = x < 3 && y < 2;
            EXPECT_EQ(MaskBit(loaded.m_pMask, x, y), masked);
            // Pixel (1, 1) was 3 and must come back as 5, while (4, 1), outside the mask, keeps 6
            // % 5 = 1.
            EXPECT_EQ(IndexAt(loaded.m_pDib, x, y), masked ? 5 : (x + 2 * y) % 5);
            // A masked pixel now has another index and with it another colour, so only the rest
            // can match the source.
            if (!masked) {
                EXPECT_EQ(PixelAt(loaded.m_pDib, x, y), PixelAt(image.get(), x, y));
            }
        }
    loaded.DestroyAllDibs();
}

} // namespace
