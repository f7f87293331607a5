/*
 * Builds a set of small images in memory and returns each with its name, fuzz target, format and
 * bytes. Single pictures go from a test DIB through SaveOne; the animated ones are chained as a
 * CQelImageInfoPack followed by a CQelSubImageBlock and go through SaveImageToMemory. Layouts that
 * need exact contents, such as run-length BMPs, an interlaced GIF or an icon mixing PNG and
 * bitmap, are described field by field and assembled by BuildBmp, BuildGif and BuildIcon. The
 * DibPtr objects own the bitmaps and must outlive the save that reads them.
 */
#include "SampleFiles.h"

namespace ImageTest {

namespace {

// Replaces the alpha of Pattern with a ramp that the cast cuts to one byte: x = 12, y = 8 gives
// 248, while x = 13, y = 0 gives 260 and wraps to 4. Wide images therefore hold both low and high
// alpha in one row.
Bgra Translucent(int x, int y) {
    Bgra c = Pattern(x, y);
    c[3] = static_cast<BYTE>(x * 20 + y);
    return c;
}

Bytes AnimatedGif() {
    const DibPtr a = MakeIndexed(12, 7, 8, kFourColours, [](int x, int y) { return (x + y) % 4; });
    const DibPtr b =
        MakeIndexed(5, 3, 8, {{1, 1, 1, 0}, {2, 2, 2, 0}}, [](int x, int) { return x & 1; });
    const DibPtr mask = MakeMask(5, 3, [](int x, int y) { return x == y; });
    CQelImageInfoPack pack;
    CQelGifExportData options;
    pack.m_nFormat = QEL_FORMAT_GIF;
    pack.m_pGifData = &options;
    pack.m_pDib = a.get();
    pack.m_dwDelay = 10;
    auto* next = new CQelSubImageBlock;
    next->m_pDib = b.get();
    next->m_pMask = mask.get();
    next->m_dwTransIndex = 3;
    // At offset 4, 2 the 5 x 3 second frame ends at column 9 and row 5, inside the 12 x 7 first
    // frame.
    next->m_nLeft = 4;
    next->m_nTop = 2;
    next->m_byImageDesc = 0x40;
    next->m_byGraphicCtrl = 2 << 2;
    pack.m_pNext = next;
    next->m_pPrev = &pack;
    Bytes out;
    SaveImageToMemory(&pack, out, nullptr);
    // The DibPtr objects still own the bitmaps, so the plain pointers are cleared before pack goes
    // out of scope.
    pack.m_pDib = nullptr;
    next->m_pDib = next->m_pMask = nullptr;
    return out;
}

Bytes Ani() {
    const DibPtr a = MakeIndexed(8, 8, 4, kFourColours, [](int x, int y) { return (x ^ y) & 3; });
    // This frame differs from the first in size and depth and carries its transparency in the
    // alpha byte, so it gets no mask. The first frame has a palette and a mask that marks columns
    // 6 and 7.
    const DibPtr b = MakeBgra(6, 6, Translucent);
    const DibPtr mask = MakeMask(8, 8, [](int x, int) { return x > 5; });
    CQelImageInfoPack pack;
    pack.m_nFormat = QEL_FORMAT_ANI;
    pack.m_pDib = a.get();
    pack.m_pMask = mask.get();
    pack.m_dwDelay = 10;
    auto* next = new CQelSubImageBlock;
    next->m_pDib = b.get();
    next->m_dwDelay = 30;
    pack.m_pNext = next;
    next->m_pPrev = &pack;
    Bytes out;
    SaveImageToMemory(&pack, out, nullptr);
    pack.m_pDib = pack.m_pMask = nullptr;
    next->m_pDib = nullptr;
    return out;
}

Bytes Rle8Bmp() {
    BmpFields s;
    s.width = 6;
    s.height = 3;
    s.bits = 8;
    s.compression = BI_RLE8;
    s.colorsUsed = 4;
    s.palette = std::vector<Bgra>(4, Bgra{50, 60, 70, 0});
    // Index 1 alone gets its own colour; the other three entries look the same.
    s.palette[1] = Bgra{200, 10, 10, 0};
    // The stream mixes the RLE8 commands: 4, 1 repeats index 1 four times; 0, 3 copies the
    // literals 2, 3, 0 and needs a zero to reach an even length; 0, 0 ends the row; 0, 2, 2, 1
    // moves two columns and one row on, so the middle row is never written; 0, 1 ends the bitmap.
    s.pixels = {4, 1, 0, 3, 2, 3, 0, 0, 0, 0, 0, 2, 2, 1, 6, 3, 0, 1};
    return BuildBmp(s);
}

Bytes Rle4Bmp() {
    BmpFields s;
    s.width = 7;
    s.height = 2;
    s.bits = 4;
    s.compression = BI_RLE4;
    s.palette = std::vector<Bgra>(16, Bgra{5, 6, 7, 0});
    // The run 7, 0x12 alternates indices 1 and 2 over the whole row. The literal run of 5 takes
    // the nibbles 3 to 7 from three bytes, so a zero byte pads it to an even length.
    s.pixels = {7, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 1};
    return BuildBmp(s);
}

Bytes BitfieldBmp() {
    BmpFields s;
    s.width = 3;
    s.height = 2;
    s.bits = 16;
    s.compression = BI_BITFIELDS;
    s.masks = {0xF800, 0x07E0, 0x001F};
    // Three 16-bit pixels take 6 bytes, padded to 8 per row. The first row holds 0xF800, 0x07E0
    // and 0x001F, low byte first, so each pixel fills exactly one mask.
    s.pixels = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0, 0xFF, 0xFF, 0x00, 0x00, 0x12, 0x34, 0, 0};
    return BuildBmp(s);
}

Bytes InterlacedGif() {
    GifFields gif;
    gif.width = 4;
    gif.height = 9;
    gif.globalPalette = kFourColours;
    GifFrameFields f;
    f.width = 4;
    // Nine rows give each of the four interlace passes something to do: rows 0 and 8, then 4, then
    // 2 and 6, then the odd ones.
    f.height = 9;
    f.interlaced = true;
    f.control = true;
    f.controlPacked = 1;
    f.transparent = 2;
    // Each row is 0, 1, 2, 3, so the transparent index 2 forms a full column.
    for (int i = 0; i < 36; ++i)
        f.pixels.push_back(i % 4);
    gif.frames = {f};
    return BuildGif(gif);
}

Bytes IconWithPngAndBitmap() {
    const DibPtr big = MakeBgra(20, 20, Translucent);
    const DibPtr small = MakeIndexed(8, 8, 8, kFourColours, [](int x, int) { return x % 4; });
    const DibPtr mask = MakeMask(8, 8, [](int x, int y) { return x < y; });
    IconEntryFields png, bmp;
    // The larger picture is stored as a complete PNG file, the smaller one as bitmap data with its
    // mask, so a reader must tell the two kinds of entry apart.
    png.data = SaveOne(QEL_FORMAT_PNG, big.get());
    bmp.data = IconBitmapData(small.get(), mask.get());
    return BuildIcon(1, {bmp, png});
}

} // namespace

std::vector<SampleFile> MakeSampleFiles() {
    // A width of 17 makes rows end off a boundary: 51 bytes padded to 52 at 24 bits, and a third
    // byte with one used bit at 1 bit per pixel.
    const DibPtr bgra = MakeBgra(17, 9, Translucent);
    const DibPtr bgr = MakeBgr(17, 9, Pattern);
    const DibPtr idx8 =
        MakeIndexed(17, 9, 8, kFourColours, [](int x, int y) { return (x * y) % 4; });
    const DibPtr idx4 =
        MakeIndexed(17, 9, 4, kFourColours, [](int x, int y) { return (x + y) % 4; });
    const DibPtr idx1 = MakeIndexed(17, 9, 1, {kFourColours[0], kFourColours[1]},
                                    [](int x, int y) { return (x ^ y) & 1; });
    const DibPtr mask = MakeMask(17, 9, [](int x, int y) { return (x + y) % 5 == 0; });

    std::vector<SampleFile> files = {
        {"bmp32.bmp", "image_bmp", QEL_FORMAT_BMP, SaveOne(QEL_FORMAT_BMP, bgra.get())},
        {"bmp24.bmp", "image_bmp", QEL_FORMAT_BMP, SaveOne(QEL_FORMAT_BMP, bgr.get())},
        {"bmp8.bmp", "image_bmp", QEL_FORMAT_BMP, SaveOne(QEL_FORMAT_BMP, idx8.get())},
        {"bmp1.bmp", "image_bmp", QEL_FORMAT_BMP, SaveOne(QEL_FORMAT_BMP, idx1.get())},
        {"rle8.bmp", "image_bmp", QEL_FORMAT_BMP, Rle8Bmp()},
        {"rle4.bmp", "image_bmp", QEL_FORMAT_BMP, Rle4Bmp()},
        {"bitfields.bmp", "image_bmp", QEL_FORMAT_BMP, BitfieldBmp()},
        {"still.gif", "image_gif", QEL_FORMAT_GIF, SaveOne(QEL_FORMAT_GIF, idx4.get(), mask.get())},
        {"animated.gif", "image_gif", QEL_FORMAT_GIF, AnimatedGif()},
        {"interlaced.gif", "image_gif", QEL_FORMAT_GIF, InterlacedGif()},
        {"rgba.png", "image_png", QEL_FORMAT_PNG, SaveOne(QEL_FORMAT_PNG, bgra.get())},
        {"palette.png", "image_png", QEL_FORMAT_PNG, SaveOne(QEL_FORMAT_PNG, idx4.get())},
        {"rgb.jpg", "image_jpeg", QEL_FORMAT_JPEG,
         SaveOne(QEL_FORMAT_JPEG, bgr.get(), nullptr, 75)},
        {"rgba.tif", "image_tiff", QEL_FORMAT_TIFF, SaveOne(QEL_FORMAT_TIFF, bgra.get())},
        {"palette.tif", "image_tiff", QEL_FORMAT_TIFF, SaveOne(QEL_FORMAT_TIFF, idx8.get())},
        {"mask8.ico", "image_ico", QEL_FORMAT_ICO, SaveOne(QEL_FORMAT_ICO, idx8.get(), mask.get())},
        {"alpha.ico", "image_ico", QEL_FORMAT_ICO, SaveOne(QEL_FORMAT_ICO, bgra.get())},
        {"twosizes.ico", "image_ico", QEL_FORMAT_ICO, IconWithPngAndBitmap()},
        {"hotspot.cur", "image_ico", QEL_FORMAT_CUR,
         SaveOne(QEL_FORMAT_CUR, bgr.get(), mask.get())},
        {"twoframes.ani", "image_ani", QEL_FORMAT_ANI, Ani()},
        {"rgb.pcx", "image_pcx", QEL_FORMAT_PCX, SaveOne(QEL_FORMAT_PCX, bgr.get())},
        {"rgba.tga", "image_tga", QEL_FORMAT_TGA, SaveOne(QEL_FORMAT_TGA, bgra.get())},
        {"rgba.psd", "image_psd", QEL_FORMAT_PSD, SaveOne(QEL_FORMAT_PSD, bgra.get())},
    };
    return files;
}

} // namespace ImageTest
