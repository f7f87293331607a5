#include "HostileFiles.h"

#include "LibJpegFiles.h"
#include "formats/MetafileBytes.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace ImageTest {

namespace {

constexpr int kSide = 16384; // the largest width and height accepted
// Rows read ahead before an image is made: what data stopping early may cost.
constexpr uint64_t kRowsAhead = uint64_t(4) << 20;
// What libpng holds for itself before it reads a pixel: its structures.
constexpr uint64_t kPngOwn = uint64_t(4) << 10;
// A budget above a claim of 0x73737373 bytes, so that a load allocating it would show.
constexpr uint64_t kAboveTheClaim = uint64_t(4) << 30;

Bytes Cut(const Bytes& b, size_t n) {
    return Bytes(b.begin(), b.begin() + std::min(n, b.size()));
}

Bytes Append(Bytes b, std::initializer_list<BYTE> tail) {
    b.insert(b.end(), tail);
    return b;
}

// A PNG signature and the header of an 8-bit RGB image of side x side.
Bytes PngHeader(uint32_t side) {
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    PutBE32(ihdr, side);
    PutBE32(ihdr, side);
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    PutPngChunk(b, "IHDR", ihdr);
    return b;
}

Bytes PngFewRows() {
    Bytes b = PngHeader(kSide);
    // The data of a few rows, compressed.
    const Bytes rows(3 * (1 + 3 * kSide), 0);
    Bytes idat(compressBound(static_cast<uLong>(rows.size())));
    uLongf length = static_cast<uLongf>(idat.size());
    compress(idat.data(), &length, rows.data(), static_cast<uLong>(rows.size()));
    idat.resize(length);
    PutPngChunk(b, "IDAT", idat);
    PutPngChunk(b, "IEND", {});
    return b;
}

// 41 bytes: after the header a chunk claiming 0x73737373 bytes, where the file ends.
Bytes PngChunkPastTheEnd() {
    Bytes b = PngHeader(1);
    PutBE32(b, 0x73737373);
    PutTag(b, "sPLT");
    return b;
}

Bytes PngEnd() {
    Bytes b;
    PutPngChunk(b, "IEND", {});
    return b;
}

// Where a JPEG's entropy-coded data starts: right after its first start-of-scan segment.
size_t JpegScanData(const Bytes& b) {
    size_t at = 2;
    while (at + 4 <= b.size()) {
        const size_t length = size_t(b[at + 2]) << 8 | b[at + 3];
        const bool sos = b[at + 1] == 0xDA;
        at += 2 + length;
        if (sos)
            return at;
    }
    return b.size();
}

// A progressive JPEG of the test pattern, side x side.
Bytes ProgressiveJpeg(int side) {
    return LibJpeg(side, side, 3, JCS_RGB, 75, true, [side](int y, JSAMPLE* row) {
        for (int x = 0; x < side; ++x) {
            const Bgra c = Pattern(x, y);
            row[3 * x] = c[2], row[3 * x + 1] = c[1], row[3 * x + 2] = c[0];
        }
    });
}

// A JPEG whose frame header claims the largest size, cut where its data would start.
Bytes JpegHeaderOnly(const Bytes& small) {
    Bytes b = Cut(small, JpegScanData(small));
    for (size_t at = 2; at + 9 <= b.size(); at += 2 + (size_t(b[at + 2]) << 8 | b[at + 3]))
        if (b[at + 1] == 0xC0 || b[at + 1] == 0xC2) {
            b[at + 5] = b[at + 7] = kSide >> 8;
            b[at + 6] = b[at + 8] = kSide & 0xFF;
        }
    return b;
}

struct TiffEntry {
    uint16_t tag, type;
    uint32_t value;
};

// A little-endian TIFF of one directory of entries with one value each; a BigTIFF with 8-byte
// counts, values and offsets when big.
Bytes Tiff(std::initializer_list<TiffEntry> entries, bool big = false) {
    const auto putWide = [&](Bytes& b, uint32_t v) {
        Put32(b, v);
        if (big)
            Put32(b, 0);
    };
    Bytes b{'I', 'I', BYTE(big ? 43 : 42), 0};
    if (big)
        b.insert(b.end(), {8, 0, 0, 0});
    putWide(b, big ? 16 : 8);
    if (big)
        putWide(b, static_cast<uint32_t>(entries.size()));
    else
        Put16(b, static_cast<uint32_t>(entries.size()));
    for (const TiffEntry& e : entries) {
        Put16(b, e.tag);
        Put16(b, e.type);
        putWide(b, 1);
        putWide(b, e.value);
    }
    putWide(b, 0);
    b.resize(std::max<size_t>(b.size(), 256), 0);
    return b;
}

// One 8-bit grey strip of the largest size at an offset, of a length and compression.
Bytes TiffOneStrip(uint16_t compression, uint32_t stripOffset, uint32_t stripBytes) {
    return Tiff({{256, 4, kSide},
                 {257, 4, kSide},
                 {258, 3, 8},
                 {259, 3, compression},
                 {262, 3, 1},
                 {273, 4, stripOffset},
                 {277, 3, 1},
                 {278, 4, kSide},
                 {279, 4, stripBytes}});
}

// A million strips of a row each (or of a plane each), of which the file lists one.
Bytes TiffStripsUnlisted(bool planes, bool big = false) {
    const uint32_t height = planes ? 16 : 1000000, samples = planes ? 62500 : 1;
    return Tiff({{256, 4, 1},
                 {257, 4, height},
                 {258, 3, 8},
                 {259, 3, 1},
                 {262, 3, 1},
                 {273, 4, 200},
                 {277, 3, samples},
                 {278, 4, 1},
                 {279, 4, 1},
                 {284, 3, planes ? 2u : 1u}},
                big);
}

// Nearly a million tiles of 16 x 16, of which the file lists one.
Bytes TiffTilesUnlisted() {
    return Tiff({{256, 4, kSide},
                 {257, 4, 900 * 16},
                 {258, 3, 8},
                 {259, 3, 1},
                 {262, 3, 1},
                 {277, 3, 1},
                 {322, 3, 16},
                 {323, 3, 16},
                 {324, 4, 200},
                 {325, 4, 1}});
}

Bytes PcxHeader(int bits, int planes, int encoding) {
    Bytes b{0x0A, 5, BYTE(encoding), BYTE(bits)};
    for (int v : {0, 0, kSide - 1, kSide - 1, 96, 96})
        Put16(b, static_cast<uint32_t>(v));
    b.resize(65, 0); // EGA palette, reserved
    b.push_back(BYTE(planes));
    Put16(b, kSide);
    Put16(b, 1);
    b.resize(128, 0);
    return b;
}

Bytes TgaHeader(BYTE type) {
    Bytes b{0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(b, kSide);
    Put16(b, kSide);
    b.insert(b.end(), {24, 0x20});
    return b;
}

Bytes PsdHeader(uint16_t compression) {
    Bytes b{'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3};
    PutBE32(b, kSide);
    PutBE32(b, kSide);
    b.insert(b.end(), {0, 8, 0, 3});
    for (int i = 0; i < 3; ++i)
        PutBE32(b, 0); // colour data, resources, layers
    b.insert(b.end(), {BYTE(compression >> 8), BYTE(compression)});
    return b;
}

// The DIB header of an icon entry of the largest size, with no pixels after it (its stored
// height, the colour rows' and the mask's, is the largest side).
Bytes IconEntryHeaderOnly(int bits) {
    Bytes b;
    Put32(b, 40);
    Put32(b, kSide);
    Put32(b, kSide);
    Put16(b, 1);
    Put16(b, bits);
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
    return b;
}

Bytes IconOf255Entries() {
    std::vector<IconEntryFields> entries(255);
    for (IconEntryFields& e : entries)
        e.data = IconEntryHeaderOnly(32);
    return BuildIcon(1, entries);
}

// A GIF of frames of the largest size whose image data is a clear code and an end.
Bytes GifHugeFrames(int frames, bool trailer) {
    Bytes b{'G', 'I', 'F', '8', '9', 'a'};
    Put16(b, kSide);
    Put16(b, kSide);
    b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255}); // two colours
    for (int i = 0; i < frames; ++i) {
        b.push_back(0x2C);
        for (uint32_t v : {0, 0, kSide, kSide})
            Put16(b, v);
        // Minimum code size 2; one sub-block: clear (4) and end (5) in three bits each.
        b.insert(b.end(), {0, 2, 1, 4 | 5 << 3, 0});
    }
    if (trailer)
        b.push_back(0x3B);
    return b;
}

// A GIF frame of the largest size whose LZW data is long enough to hold it, but noise.
Bytes GifNoise() {
    Bytes b{'G', 'I', 'F', '8', '9', 'a'};
    Put16(b, kSide);
    Put16(b, kSide);
    b.insert(b.end(), {0, 0, 0, 0x2C});
    for (uint32_t v : {0, 0, kSide, kSide})
        Put16(b, v);
    b.insert(b.end(), {0x87, 0}); // a local table of 256 colours
    b.resize(b.size() + 3 * 256, 0x40);
    b.push_back(8); // minimum code size
    uint32_t seed = 7;
    for (int block = 0; block < 320; ++block) {
        b.push_back(255);
        for (int i = 0; i < 255; ++i) {
            seed = seed * 214013 + 2531011;
            b.push_back(static_cast<BYTE>(seed >> 16));
        }
    }
    b.insert(b.end(), {0, 0x3B});
    return b;
}

// The same JPEG with arithmetic coding claimed (data ending at a marker is no error there).
Bytes Arithmetic(Bytes b) {
    for (size_t at = 2; at + 4 <= b.size(); at += 2 + (size_t(b[at + 2]) << 8 | b[at + 3]))
        if (b[at + 1] == 0xC0)
            b[at + 1] = 0xC9;
    return b;
}

// A GIF of several frames of one colour, each a real (tightly packed) image of side x side.
Bytes GifFramesOf(int frames, int side) {
    const DibPtr image(CreateDibImage(side, side, 8, 2));
    std::memset(GetDibImageBits(image.get()), 1, size_t(side) * side);
    const Bytes one = SaveOne(QEL_FORMAT_GIF, image.get());
    // The frame runs from its graphic control extension, after the global colour table, to the
    // trailer.
    const size_t start = 13 + ((one[10] & 0x80) ? 3 * (size_t(2) << (one[10] & 7)) : 0);
    Bytes out(one.begin(), one.begin() + start);
    for (int i = 0; i < frames; ++i)
        out.insert(out.end(), one.begin() + start, one.end() - 1);
    out.push_back(0x3B);
    return out;
}

Bytes WithoutLast(Bytes b, size_t n) {
    b.resize(b.size() - n);
    return b;
}

FormatTest::EmfBuilder OneRectangleEmf() {
    FormatTest::EmfBuilder emf;
    emf.SolidBrush(1, 0x0000FF).Select(1).Rectangle(10, 10, 40, 30);
    return emf;
}

FormatTest::WmfBuilder OneRectangleWmf() {
    FormatTest::WmfBuilder wmf;
    wmf.SolidBrush(0x0000FF).Select(0).Rectangle(10, 10, 40, 30);
    return wmf;
}

uint64_t Dib32(int side) {
    return uint64_t(side) * side * 4 + sizeof(BITMAPINFOHEADER);
}

} // namespace

std::vector<HostileFile> MakeHostileFiles() {
    const DibPtr pattern = MakeBgr(256, 256, Pattern);
    const Bytes png = SaveOne(QEL_FORMAT_PNG, pattern.get());
    const Bytes jpeg = SaveOne(QEL_FORMAT_JPEG, pattern.get(), nullptr, 90);
    const Bytes bmp = SaveOne(QEL_FORMAT_BMP, pattern.get());
    const Bytes pcx = SaveOne(QEL_FORMAT_PCX, pattern.get());
    const Bytes tga = SaveOne(QEL_FORMAT_TGA, pattern.get());
    const Bytes psd = SaveOne(QEL_FORMAT_PSD, pattern.get());
    const Bytes jpegClaim = JpegHeaderOnly(jpeg);
    const Bytes progressive = ProgressiveJpeg(256);
    const Bytes ico = IconOf255Entries();
    const Bytes pngPastTheEnd = PngChunkPastTheEnd();
    AniFields ani;
    ani.frames = {ico};
    BmpFields rle;
    rle.width = rle.height = kSide;
    rle.bits = 8;
    rle.compression = BI_RLE8;
    rle.colorsUsed = 2;
    rle.palette = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    rle.pixels = {255, 1, 0, 0}; // a run, the end of a line, and no more
    const int side = 3024;       // a picture of 36 MB: its canvas and its image do not fit together
    const uint64_t b = kHostileBudget;
    // Two colours: the frames load as 1-bit images.
    const uint64_t gifFrame = 1024 * 1024 / 8 + sizeof(BITMAPINFOHEADER) + 2 * 4;

    return {
        // Headers alone, claiming the largest size.
        {"bmp-header", "image_bmp", QEL_FORMAT_BMP,
         BuildBmp({40, kSide, kSide, 24, BI_RGB, 0, {}, {}, {}, -1}), b, QEL_E_BADFORMAT, 0},
        {"bmp-rle-header", "image_bmp", QEL_FORMAT_BMP, BuildBmp(rle), b, QEL_E_BADFORMAT, 0},
        {"png-few-rows", "image_png", QEL_FORMAT_PNG, PngFewRows(), b, QEL_E_BADFORMAT, kPngOwn},
        {"jpeg-header", "image_jpeg", QEL_FORMAT_JPEG, jpegClaim, b, QEL_E_BADFORMAT, 0},
        {"jpeg-header-end", "image_jpeg", QEL_FORMAT_JPEG, Append(jpegClaim, {0xFF, 0xD9}), b,
         QEL_E_BADFORMAT, 0},
        {"gif-header", "image_gif", QEL_FORMAT_GIF, GifHugeFrames(1, false), b, QEL_E_BADFORMAT, 0},
        {"gif-header-end", "image_gif", QEL_FORMAT_GIF, GifHugeFrames(1, true), b, QEL_E_BADFORMAT,
         0},
        {"gif-noise", "image_gif", QEL_FORMAT_GIF, GifNoise(), b, QEL_E_BADFORMAT, kRowsAhead},
        {"jpeg-arithmetic-header", "image_jpeg", QEL_FORMAT_JPEG, Arithmetic(jpegClaim), b,
         QEL_E_BADFORMAT, kRowsAhead},
        {"jpeg-progressive-header", "image_jpeg", QEL_FORMAT_JPEG, JpegHeaderOnly(progressive), b,
         QEL_E_BADFORMAT, 0},
        {"gif-huge-frames", "image_gif", QEL_FORMAT_GIF, GifHugeFrames(6, true), b, QEL_E_BADFORMAT,
         0},
        {"tiff-header", "image_tiff", QEL_FORMAT_TIFF, TiffOneStrip(1, 4096, kSide * kSide), b,
         QEL_E_BADFORMAT, 0},
        {"tiff-lzw-short", "image_tiff", QEL_FORMAT_TIFF, TiffOneStrip(5, 200, 50), b,
         QEL_E_BADFORMAT, 0},
        {"tiff-strips-unlisted", "image_tiff", QEL_FORMAT_TIFF, TiffStripsUnlisted(false), b,
         QEL_E_BADFORMAT, 0},
        {"tiff-planes-unlisted", "image_tiff", QEL_FORMAT_TIFF, TiffStripsUnlisted(true), b,
         QEL_E_BADFORMAT, 0},
        {"bigtiff-strips-unlisted", "image_tiff", QEL_FORMAT_TIFF, TiffStripsUnlisted(false, true),
         b, QEL_E_BADFORMAT, 0},
        {"tiff-tiles-unlisted", "image_tiff", QEL_FORMAT_TIFF, TiffTilesUnlisted(), b,
         QEL_E_BADFORMAT, 0},
        {"ico-255-entries", "image_ico", QEL_FORMAT_ICO, ico, b, QEL_E_BADFORMAT, 0},
        {"ani-header", "image_ani", QEL_FORMAT_ANI, BuildAni(ani), b, QEL_E_BADFORMAT, 0},
        {"pcx-header", "image_pcx", QEL_FORMAT_PCX, PcxHeader(8, 3, 1), b, QEL_E_BADFORMAT, 0},
        {"pcx-raw-header", "image_pcx", QEL_FORMAT_PCX, PcxHeader(8, 1, 0), b, QEL_E_BADFORMAT, 0},
        {"tga-header", "image_tga", QEL_FORMAT_TGA, TgaHeader(10), b, QEL_E_BADFORMAT, 0},
        {"tga-raw-header", "image_tga", QEL_FORMAT_TGA, TgaHeader(2), b, QEL_E_BADFORMAT, 0},
        {"psd-header", "image_psd", QEL_FORMAT_PSD, PsdHeader(1), b, QEL_E_BADFORMAT, 0},
        {"psd-raw-header", "image_psd", QEL_FORMAT_PSD, PsdHeader(0), b, QEL_E_BADFORMAT, 0},
        {"emf-header", "image_emf", QEL_FORMAT_EMF,
         WithoutLast(FormatTest::EmfBuilder().Build(kSide), 20), b, QEL_E_BADFORMAT, 0},
        {"wmf-header", "image_wmf", QEL_FORMAT_WMF,
         WithoutLast(FormatTest::WmfBuilder().Build(true, 0, 0, kSide, kSide, 96), 6), b,
         QEL_E_BADFORMAT, 0},

        // A chunk claiming far more than the file holds, alone and as an icon's image.
        {"png-chunk-past-end", "image_png", QEL_FORMAT_PNG, pngPastTheEnd, kAboveTheClaim,
         QEL_E_BADFORMAT, kPngOwn},
        {"ico-png-chunk-past-end", "image_ico", QEL_FORMAT_ICO,
         BuildIcon(1, {IconEntryFields{1, 1, 0, 1, 32, -1, -1, pngPastTheEnd}}), kAboveTheClaim,
         QEL_E_BADFORMAT, kPngOwn},

        // Real files whose data stops early, with and without an end marker.
        {"png-cut", "image_png", QEL_FORMAT_PNG, Cut(png, png.size() / 4), b, QEL_E_BADFORMAT,
         kRowsAhead},
        {"png-cut-end", "image_png", QEL_FORMAT_PNG,
         [&] {
             Bytes cut = Cut(png, png.size() / 4);
             const Bytes end = PngEnd();
             cut.insert(cut.end(), end.begin(), end.end());
             return cut;
         }(),
         b, QEL_E_BADFORMAT, kRowsAhead},
        {"jpeg-cut", "image_jpeg", QEL_FORMAT_JPEG, Cut(jpeg, jpeg.size() / 4), b, QEL_E_BADFORMAT,
         kRowsAhead},
        {"jpeg-cut-end", "image_jpeg", QEL_FORMAT_JPEG,
         Append(Cut(jpeg, jpeg.size() / 4), {0xFF, 0xD9}), b, QEL_E_BADFORMAT, kRowsAhead},
        {"jpeg-progressive-cut", "image_jpeg", QEL_FORMAT_JPEG,
         Cut(progressive, progressive.size() / 4), b, QEL_E_BADFORMAT, kRowsAhead},
        {"jpeg-progressive-cut-end", "image_jpeg", QEL_FORMAT_JPEG,
         Append(Cut(progressive, progressive.size() / 4), {0xFF, 0xD9}), b, QEL_E_BADFORMAT,
         kRowsAhead},
        {"bmp-cut", "image_bmp", QEL_FORMAT_BMP, Cut(bmp, bmp.size() / 4), b, QEL_E_BADFORMAT, 0},
        {"pcx-cut", "image_pcx", QEL_FORMAT_PCX, Cut(pcx, pcx.size() / 2), b, QEL_E_BADFORMAT, 0},
        {"tga-cut", "image_tga", QEL_FORMAT_TGA, Cut(tga, tga.size() / 2), b, QEL_E_BADFORMAT, 0},
        {"psd-cut", "image_psd", QEL_FORMAT_PSD, Cut(psd, psd.size() / 2), b, QEL_E_BADFORMAT, 0},
        {"emf-cut", "image_emf", QEL_FORMAT_EMF, WithoutLast(OneRectangleEmf().Build(48), 20), b,
         QEL_E_BADFORMAT, 0},
        {"wmf-cut", "image_wmf", QEL_FORMAT_WMF,
         WithoutLast(OneRectangleWmf().Build(true, 0, 0, 48, 48, 96), 6), b, QEL_E_BADFORMAT, 0},

        // Valid files that are large once read: they load within the budget or not at all.
        {"emf-huge-bounds", "image_emf", QEL_FORMAT_EMF, OneRectangleEmf().Build(kSide), b,
         QEL_E_TOOLARGE, b},
        {"wmf-huge-bounds", "image_wmf", QEL_FORMAT_WMF,
         OneRectangleWmf().Build(true, 0, 0, kSide, kSide, 96), b, QEL_E_TOOLARGE, b},
        // The canvas covers the rectangle only, so the image fits the budget alone.
        {"emf-large-bounds", "image_emf", QEL_FORMAT_EMF, OneRectangleEmf().Build(side), b, QEL_OK,
         Dib32(side) + 8192},
        {"wmf-large-bounds", "image_wmf", QEL_FORMAT_WMF,
         OneRectangleWmf().Build(true, 0, 0, side, side, 96), b, QEL_OK, Dib32(side) + 8192},
        {"jpeg-arithmetic-header-end", "image_jpeg", QEL_FORMAT_JPEG,
         Append(Arithmetic(jpegClaim), {0xFF, 0xD9}), b, QEL_E_TOOLARGE, kRowsAhead},
        // Read whole into coefficients first: the image and they count together.
        {"jpeg-progressive", "image_jpeg", QEL_FORMAT_JPEG, progressive, b, QEL_OK,
         2 * (256 * 256 * 3 + 4096)},
        {"gif-frames-over-budget", "image_gif", QEL_FORMAT_GIF, GifFramesOf(8, 1024), 4 * gifFrame,
         QEL_E_TOOLARGE, 4 * gifFrame},
        {"gif-frames", "image_gif", QEL_FORMAT_GIF, GifFramesOf(8, 1024), b, QEL_OK,
         8 * gifFrame + kRowsAhead},
    };
}

} // namespace ImageTest
