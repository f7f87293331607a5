/*
 * Writes single frames as still images, reads them back and compares pixels, bit depths and the
 * values stored beside them. SaveActiveFrame goes by the extension of the path; LoadBack picks the
 * reader the same way and returns 32-bit pixels, while GIF files are read with PlayGif. GIF and
 * icon output is also checked a step earlier, in the CQelImageInfoPack the exporter fills. Checks
 * that touch a pack's images must come before its DestroyAllDibs. The last test uses no file and
 * converts images to palettes directly.
 */
#include "animation/export/ExportPaths.h"
#include "animation/export/ExportTestUtil.h"
#include "animation/export/StillImageExport.h"
#include "animation/import/ImportFormats.h"
#include "dib/Compositing.h"
#include "qel/imageio/QelImageIO.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr int kStillW = 12, kStillH = 10;

// Three opaque colours over the whole banner, and an object with transparent and
// half-transparent pixels over nothing.
struct Frames {
    Frames() {
        anim.m_nWidth = kStillW;
        anim.m_nHeight = kStillH;
        opaque = AppendFrame(anim, 30);
        PlaceImage(opaque,
                   MakeImage(kStillW, kStillH,
                             [](int x, int y) { return x < 4 ? 0xFF102030u : 0xFFE0C0A0u; }),
                   0, 0);
        // The green square lies wholly on the second colour, which adds the third colour and
        // leaves the frame without a transparent pixel.
        PlaceImage(opaque, SolidImage(3, 3, 0xFF00FF00), 6, 2);
        alpha = AppendFrame(anim, 30);
        // The object covers columns 2 to 7 and rows 3 to 6: blue in columns 2 to 4,
        // half-transparent red in 5 to 7. The rest of the banner stays empty.
        PlaceImage(alpha,
                   MakeImage(6, 4, [](int x, int) { return x < 3 ? 0xFF0000FFu : 0x80FF0000u; }), 2,
                   3);
    }
    CAnimation anim;
    // Both pointers refer to frames appended to anim, so they are for use only while this object
    // lives.
    CAnimFrame* opaque;
    CAnimFrame* alpha;
};

// The loaded file's first image as 32 bits, and its pack.
DibPtr LoadBack(const std::string& path, CQelImageInfoPack& pack, int* bits = nullptr) {
    // Returns null when loading fails, and then leaves bits untouched. The result is an image of
    // its own, so callers may empty the pack and still read the pixels.
    pack.SetPath(path);
    pack.m_nFormat = ImportFormatOf(path).format;
    if (LoadImage(&pack, nullptr) != QEL_OK)
        return nullptr;
    // The depth is taken before the conversion below, since the returned image has 32 bits
    // whatever the file held.
    if (bits)
        *bits = pack.m_pDib->biBitCount;
    // A 32-bit image keeps its own alpha.
    if (pack.m_pDib->biBitCount == 32 && !pack.m_pMask)
        return DibPtr(CopyDib(pack.m_pDib));
    // Palette and 24-bit images have no alpha of their own, so their transparency has to come from
    // the mask.
    return DibPtr(ConvertTo32BitDib(pack.m_pDib, pack.m_pMask));
}

using StillExport = ExportFixture;

TEST_F(StillExport, AlphaFormatsKeepTheFrameAsRendered) {
    // Upper and lower case are mixed because both saving and loading must find the format whatever
    // the case of the extension.
    for (const char* ext : {"bmp", "DIB", "png", "tga", "tif", "TIFF", "psd"}) {
        SCOPED_TRACE(ext);
        Frames f;
        for (CAnimFrame* frame : {f.opaque, f.alpha}) {
            const std::string path = PathOf(std::string("frame.") + ext);
            ASSERT_TRUE(SaveActiveFrame(*frame, f.anim, nullptr, path, 0));
            CQelImageInfoPack pack;
            int bits = 0;
            DibPtr loaded = LoadBack(path, pack, &bits);
            pack.DestroyAllDibs();
            ASSERT_TRUE(loaded);
            // The reference is rendered without a background, just as the frame was saved, so
            // empty areas stay transparent on both sides.
            DibPtr expected(frame->RenderToDib(nullptr, kStillW, kStillH));
            // What lies under a fully transparent pixel is the format's choice.
            const auto seen = [](uint32_t p) { return p >> 24 ? p : 0u; };
            for (int y = 0; y < kStillH; ++y)
                for (int x = 0; x < kStillW; ++x)
                    ASSERT_EQ(seen(PixelAt(loaded.get(), x, y)),
                              seen(PixelAt(expected.get(), x, y)))
                        << x << "," << y;
            const std::string upper = UpperExtensionOf(path);
            if (upper == "PNG" || upper == "BMP") {
                // Few colours: a palette image when opaque, else 32 bits with alpha.
                if (frame == f.opaque)
                    EXPECT_LE(bits, 8);
                else
                    EXPECT_EQ(bits, 32);
            }
        }
    }
}

TEST_F(StillExport, MatteFormatsShowTheJpegMatteUnderTransparency) {
    // The blue is set only as the JPEG matte and not in the animation, so blue in the loaded image
    // shows which of the two was used.
    app.m_crJpegBackground = RGB(0, 0, 255);
    for (const char* ext : {"JPG", "jpeg", "pcx"}) {
        SCOPED_TRACE(ext);
        // Areas wide enough for the JPEG's colour subsampling.
        CAnimation anim;
        // The object fills columns 8 to 23 and rows 4 to 11, green up to column 15 and half red
        // from 16. The probes stay clear of these edges, where JPEG would mix the colours.
        anim.m_nWidth = 32;
        anim.m_nHeight = 16;
        CAnimFrame* frame = AppendFrame(anim);
        PlaceImage(frame,
                   MakeImage(16, 8, [](int x, int) { return x < 8 ? 0xFF00FF00u : 0x80FF0000u; }),
                   8, 4);
        const std::string path = PathOf(std::string("frame.") + ext);
        ASSERT_TRUE(SaveActiveFrame(*frame, anim, nullptr, path, 95));
        CQelImageInfoPack pack;
        DibPtr loaded = LoadBack(path, pack);
        pack.DestroyAllDibs();
        ASSERT_TRUE(loaded);
        // The drawing blend rounds a little differently from the exact formula.
        const int tolerance = UpperExtensionOf(path) == "PCX" ? 2 : 24;
        const struct {
            int x, y;
            uint32_t colour;
        } kProbes[] = {{1, 1, 0xFF0000FF},   // nothing: the matte
                       {30, 14, 0xFF0000FF}, // nothing
                       {11, 8, 0xFF00FF00},  // opaque green object
                       {20, 8, 0xFF80007F}}; // half red over blue
        for (const auto& p : kProbes)
            EXPECT_LE(PixelDistance(PixelAt(loaded.get(), p.x, p.y), p.colour), tolerance)
                << p.x << "," << p.y;
    }
}

TEST_F(StillExport, GifIsOnePaletteImageWithItsTransparency) {
    Frames f;
    // The descriptor byte must reach the pack unchanged; its 0x40 bit marks an interlaced image.
    f.alpha->m_byDescriptor = 0xC0;
    for (CAnimFrame* frame : {f.opaque, f.alpha}) {
        CQelImageInfoPack pack;
        CQelGifExportData record;
        ASSERT_TRUE(SaveFrameAsGif(*frame, pack, record, f.anim, nullptr));
        EXPECT_EQ(record.m_bAnimation, 0);
        if (frame == f.opaque) {
            // No transparent pixel: the full colour count, index 0.
            EXPECT_EQ(pack.m_pMask, nullptr);
            EXPECT_EQ(pack.m_dwTransIndex, 0u);
            // Three colours need a palette of four, the next power of two.
            EXPECT_EQ(record.m_nPaletteSize, 4);
        } else {
            ASSERT_NE(pack.m_pMask, nullptr);
            EXPECT_EQ(pack.m_nLeft, 2); // cut to the object
            // Blue and red on the white matte; the slot after them is transparent.
            EXPECT_EQ(pack.m_dwTransIndex, 2u);
            // Two colours and the transparent slot make three entries, which again round up to
            // four.
            EXPECT_EQ(record.m_nPaletteSize, 4);
            EXPECT_EQ(pack.m_byImageDesc, 0xC0);
        }
        pack.DestroyAllDibs();

        const std::string path = PathOf("frame.gif");
        ASSERT_TRUE(SaveActiveFrame(*frame, f.anim, nullptr, path, 0));
        PlayedGif gif;
        ASSERT_TRUE(PlayGif(path, gif));
        ASSERT_EQ(gif.frames.size(), 1u);
        EXPECT_EQ(gif.frames[0].screen,
                  ExpectedScreen(*frame, nullptr, kStillW, kStillH, f.anim.m_crMatte));
    }
}

TEST_F(StillExport, IconsAndCursorsCarryMaskHotSpotAndDelay) {
    const struct {
        const char* ext;
        // Passed as the last argument of SaveActiveFrame. For a cursor it is the hot spot, 8 in
        // the low word and 16 in the high word.
        DWORD value;
        DWORD option; // read back: the hot spot of a cursor
        // The 30 is the delay Frames gives its frames, not part of the value passed in; the icon
        // and the cursor read back 0.
        DWORD delay;
    } kCases[] = {{"ico", 0, 0, 0},
                  {"CUR", 8 | (16 << 16), 8 | (16 << 16), 0},
                  {"ani", 3 | (4 << 16), 0, 30}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.ext);
        Frames f;
        const std::string path = PathOf(std::string("frame.") + c.ext);
        ASSERT_TRUE(SaveActiveFrame(*f.alpha, f.anim, nullptr, path, c.value));
        CQelImageInfoPack pack;
        int bits = 0;
        DibPtr loaded = LoadBack(path, pack, &bits);
        ASSERT_TRUE(loaded);
        EXPECT_LE(bits, 8);
        if (UpperExtensionOf(path) == "CUR") {
            EXPECT_EQ(pack.m_dwOption, c.option);
        }
        EXPECT_EQ(pack.m_dwDelay, c.delay);
        pack.DestroyAllDibs();
        // Transparent where nothing is; the half-transparent part blended onto white.
        EXPECT_EQ(PixelAt(loaded.get(), 0, 0) >> 24, 0u);
        EXPECT_EQ(PixelAt(loaded.get(), 2, 3), 0xFF0000FFu);
        // Column 6 of the banner is column 4 of the object, red at alpha 128. Over white, green
        // and blue become 255 - 128 = 127, or 0x7F.
        EXPECT_EQ(PixelAt(loaded.get(), 6, 3), 0xFFFF7F7Fu);
    }
}

TEST_F(StillExport, IconOfManyColoursIsReducedTo256) {
    CAnimation anim;
    anim.m_nWidth = 20;
    anim.m_nHeight = 15;
    CAnimFrame* frame = AppendFrame(anim);
    // 20 x 15 pixels give 300 different colours, too many for one palette. Products past 24 bits
    // run into the alpha byte, which is already full, so the image stays opaque.
    PlaceImage(
        frame,
        MakeImage(20, 15,
                  [](int x, int y) { return 0xFF000000u | uint32_t(y * 20 + x) * 0x030201u; }),
        0, 0);
    CQelImageInfoPack pack;
    ASSERT_TRUE(SaveFrameAsIcon(*frame, pack, nullptr, RGB(255, 255, 255), 20, 15));
    EXPECT_EQ(pack.m_pDib->biBitCount, 8);
    EXPECT_LE(pack.m_pDib->biClrUsed, 256u);
    ASSERT_NE(pack.m_pMask, nullptr); // all opaque, but icons always carry one
    // A set mask bit means transparent, so a zero byte says the first eight pixels are opaque.
    EXPECT_EQ(GetDibRow(pack.m_pMask, 0)[0], 0);
    pack.DestroyAllDibs();
}

TEST_F(StillExport, RefusesAnExtensionOutsideTheTable) {
    Frames f;
    // The names cover an unknown extension, none at all, and a real image format that cannot be
    // written here. The refusal must leave no file behind.
    for (const char* name : {"frame.xyz", "frame", "frame.emf"}) {
        const std::string path = PathOf(name);
        EXPECT_FALSE(SaveActiveFrame(*f.opaque, f.anim, nullptr, path, 0)) << name;
        EXPECT_FALSE(std::filesystem::exists(path)) << name;
    }
}

TEST(PaletteIfFewColours, IndexesColoursInOrderOfAppearance) {
    DibPtr rgba = MakeImage(3, 2, [](int x, int y) {
        const uint32_t c[2][3] = {{0xFF0000FF, 0xFF00FF00, 0xFF0000FF},
                                  {0xFFFF0000, 0xFF00FF00, 0xFFFFFFFF}};
        return c[y][x];
    });
    DibPtr rgb(ConvertDibTo24Bits(rgba.get()));
    DibPtr palette = ConvertToPaletteIfFewColours(rgb.get());
    ASSERT_TRUE(palette);
    // Four colours would fit in 2 bits, but the image is stored at 4 bits a pixel.
    EXPECT_EQ(palette->biBitCount, 4);
    // The palette follows the header directly, so one header past the start is its first entry.
    const auto* entries = reinterpret_cast<const RGBQUAD*>(palette.get() + 1);
    EXPECT_EQ(entries[0].rgbBlue, 255); // blue first
    EXPECT_EQ(entries[1].rgbGreen, 255);
    EXPECT_EQ(entries[2].rgbRed, 255);
    // Two pixels share a byte, the left one in the high half, so pixel 2 of the row is the high
    // half of byte 1. White is the fourth colour met, hence index 3.
    EXPECT_EQ(GetDibRow(palette.get(), 1)[1] >> 4, 3); // white last

    // 17 x 16 gives 272 different colours, more than the 256 a palette can hold, so the conversion
    // returns null.
    DibPtr many =
        MakeImage(17, 16, [](int x, int y) { return 0xFF000000u | uint32_t(y * 17 + x); });
    DibPtr many24(ConvertDibTo24Bits(many.get()));
    EXPECT_FALSE(ConvertToPaletteIfFewColours(many24.get()));
}

} // namespace
