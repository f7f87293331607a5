/*
 * Supplies the image tests with inputs and with ways to inspect results. One group builds DIBs
 * from per-pixel callbacks, another reads pixels and indices back through CDibSource, and thin
 * wrappers load and save through a CQelImageInfoPack in memory. The rest assembles BMP, GIF, icon
 * and animated cursor files byte by byte from field structs, on top of small functions that append
 * integers and tags. Those builders write many fields as given, without checking them, so a test
 * can describe a malformed file as easily as a good one.
 */
#include "ImageTestUtil.h"

#include "qel/imageio/detail/DibSource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <zlib.h>

namespace ImageTest {

namespace {

// The colour table starts right after the header structure, which holds for the indexed DIBs built
// here.
RGBQUAD* PaletteOf(BITMAPINFOHEADER* dib) {
    return reinterpret_cast<RGBQUAD*>(dib + 1);
}

// Writes one palette index at the DIB's own depth and leaves the neighbours sharing its byte as
// they were. Depths other than 1 and 4 are treated as one byte a pixel.
void SetIndex(BITMAPINFOHEADER* dib, int x, int y, int v) {
    BYTE* row = GetDibRow(dib, y);
    switch (dib->biBitCount) {
    case 1:
        // The leftmost pixel is the highest bit. For x = 10 that is byte 1, mask 0x80 >> 2 = 0x20,
        // and the value is shifted left by 7 - 2 = 5 to match.
        row[x / 8] =
            static_cast<BYTE>((row[x / 8] & ~(0x80 >> (x % 8))) | ((v & 1) << (7 - x % 8)));
        break;
    case 4:
        // Even columns use the high half of the byte and odd ones the low half, so x = 3 changes
        // the low half of byte 1.
        row[x / 2] = static_cast<BYTE>(x % 2 ? (row[x / 2] & 0xF0) | (v & 0x0F)
                                             : (row[x / 2] & 0x0F) | (v << 4));
        break;
    default:
        row[x] = static_cast<BYTE>(v);
    }
}

} // namespace

// Asks the callback for each pixel once, row by row, and stores its four bytes unchanged, alpha
// included. The returned pointer owns the DIB.
DibPtr MakeBgra(int width, int height, const std::function<Bgra(int, int)>& f) {
    DibPtr dib(CreateDibImage(width, height, 32, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Bgra c = f(x, y);
            std::memcpy(GetDibRow(dib.get(), y) + 4 * x, c.data(), 4);
        }
    return dib;
}

// Copies three of the callback's four bytes, so alpha is dropped and a pattern shared with
// MakeBgra gives the same colours.
DibPtr MakeBgr(int width, int height, const std::function<Bgra(int, int)>& f) {
    DibPtr dib(CreateDibImage(width, height, 24, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Bgra c = f(x, y);
            std::memcpy(GetDibRow(dib.get(), y) + 3 * x, c.data(), 3);
        }
    return dib;
}

// The palette's alpha is ignored and its length becomes the DIB's colour count. The index callback
// must stay within the palette: SetIndex trims a value to the bit depth but does not compare it
// with the palette's length.
DibPtr MakeIndexed(int width, int height, int bits, const std::vector<Bgra>& palette,
                   const std::function<int(int, int)>& index) {
    DibPtr dib(CreateDibImage(width, height, bits, static_cast<int>(palette.size())));
    for (size_t i = 0; i < palette.size(); ++i)
        PaletteOf(dib.get())[i] = RGBQUAD{palette[i][0], palette[i][1], palette[i][2], 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetIndex(dib.get(), x, y, index(x, y));
    return dib;
}

// Builds a 1-bit mask in which 1 means transparent, the convention MaskBit reads back. Entry 1 is
// set to white here, and entry 0 stays as CreateDibImage left it.
DibPtr MakeMask(int width, int height, const std::function<bool(int, int)>& transparent) {
    DibPtr dib(CreateDibImage(width, height, 1, 2));
    PaletteOf(dib.get())[1] = RGBQUAD{255, 255, 255, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetIndex(dib.get(), x, y, transparent(x, y) ? 1 : 0);
    return dib;
}

// Converts the whole row to 32-bit and picks one pixel, so any depth CDibSource accepts can be
// compared in one form. A DIB it rejects gives all zeros, the same as a clear black pixel. x is
// not checked and must lie within the width.
Bgra PixelAt(const BITMAPINFOHEADER* dib, int x, int y) {
    QelImageIO::CDibSource src;
    if (src.Attach(dib) != QEL_OK)
        return Bgra{0, 0, 0, 0};
    std::vector<BYTE> row(size_t(src.Width()) * 4);
    src.ReadBgra(y, row.data());
    return Bgra{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
}

// Returns the raw palette index, or -1 if the DIB cannot be attached or has no palette. As -1 is
// no valid index, a comparison with an expected one fails instead of passing by chance.
int IndexAt(const BITMAPINFOHEADER* dib, int x, int y) {
    QelImageIO::CDibSource src;
    if (src.Attach(dib) != QEL_OK || !src.IsPalette())
        return -1;
    return src.IndexAt(src.Row(y), x);
}

// A missing or unindexed mask gives -1 from IndexAt and so reads as not transparent.
bool MaskBit(const BITMAPINFOHEADER* mask, int x, int y) {
    return IndexAt(mask, x, y) == 1;
}

// Returns the largest gap in any of the four channels over all pixels, so tests of lossy formats
// can allow a tolerance. A missing image or a size mismatch gives 256, one more than two bytes can
// differ by, and so fails any tolerance up to 255.
int MaxChannelDifference(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b) {
    if (!a || !b || a->biWidth != b->biWidth || a->biHeight != b->biHeight)
        return 256;
    int worst = 0;
    for (int y = 0; y < a->biHeight; ++y)
        for (int x = 0; x < a->biWidth; ++x) {
            const Bgra p = PixelAt(a, x, y), q = PixelAt(b, x, y);
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(int(p[c]) - int(q[c])));
        }
    return worst;
}

// Compares the pixels as converted to 32-bit, not how they are stored, so an indexed and a 24-bit
// image can be equal. Two null images are not equal, since the difference is then 256.
bool SamePixels(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b) {
    return MaxChannelDifference(a, b) == 0;
}

// Blue follows x, green follows y, and red flips between 30 and 200 in blocks of 5 x 3, so swapped
// axes or channels show up. Pixel (5, 0) has red 200, and (5, 3) is back to 30. Blue wraps past
// column 36 and green past row 23.
Bgra Pattern(int x, int y) {
    const BYTE edge = ((x / 5 + y / 3) % 2) ? 200 : 30;
    return Bgra{static_cast<BYTE>(x * 7), static_cast<BYTE>(y * 11), edge, 255};
}

// In blue, green, red order these are red, green, blue and a near-black grey.
const std::vector<Bgra> kFourColours = {
    {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {9, 9, 9, 0}};

// A file that cannot be opened gives an empty result, not an error.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The images loaded into the pack are left for the caller to release.
QELRESULT LoadBytes(LONG format, const Bytes& bytes, CQelImageInfoPack& pack) {
    pack.m_nFormat = format;
    return LoadImageFromMemory(&pack, bytes.data(), bytes.size(), nullptr);
}

// Saves one image, with an optional mask, and returns the bytes. The status goes to result if that
// is given and is otherwise dropped, so a test that expects a failure should pass it.
Bytes SaveOne(LONG format, const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask,
              DWORD option, QELRESULT* result) {
    CQelImageInfoPack pack;
    pack.m_nFormat = format;
    // The pack's fields are not const, so the cast is needed to lend it the caller's DIBs for the
    // length of the save.
    pack.m_pDib = const_cast<BITMAPINFOHEADER*>(colour);
    pack.m_pMask = const_cast<BITMAPINFOHEADER*>(mask);
    pack.m_dwOption = option;
    Bytes out;
    const QELRESULT r = SaveImageToMemory(&pack, out, nullptr);
    pack.m_pDib = pack.m_pMask = nullptr; // the caller's images
    if (result)
        *result = r;
    return out;
}

// The pack itself is the first block, so the count is at least 1 even when it holds no image.
size_t BlockCount(const CQelImageInfoPack& pack) {
    size_t n = 0;
    for (const CQelSubImageBlock* b = &pack; b; b = b->m_pNext)
        ++n;
    return n;
}

bool HoldsNoImages(const CQelImageInfoPack& pack) {
    return !pack.m_pDib && !pack.m_pMask && !pack.m_pNext;
}

// Appends the low 16 bits, low byte first, and drops the rest: 0x1234 becomes 34 12.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}

// Signed arguments convert to two's complement on the way in, so a height of -4 is written as FC
// FF FF FF.
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Copies exactly four characters, so shorter tags must be padded by the caller, as "seq " is.
void PutTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// Overwrites four bytes in place, low byte first. The buffer must already reach at least at + 4.
void Patch32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<BYTE>(v >> (8 * i));
}

void PutBE32(Bytes& b, uint32_t v) {
    b.insert(b.end(), {BYTE(v >> 24), BYTE(v >> 16), BYTE(v >> 8), BYTE(v)});
}

// The checksum covers the type and the body but not the length, which is why the start position is
// taken after the length has been written.
void PutPngChunk(Bytes& b, const char* type, const Bytes& body) {
    PutBE32(b, static_cast<uint32_t>(body.size()));
    const size_t at = b.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), body.begin(), body.end());
    PutBE32(b, static_cast<uint32_t>(crc32(0, b.data() + at, static_cast<uInt>(b.size() - at))));
}

// Collects the info header, masks and palette first, because the pixel offset in the file header
// depends on their total size.
Bytes BuildBmp(const BmpFields& s) {
    Bytes info;
    Put32(info, s.headerSize);
    // The 12-byte header has 16-bit sizes and no compression, mask or colour count fields, so
    // those settings are ignored for it.
    if (s.headerSize == 12) {
        Put16(info, s.width);
        Put16(info, s.height);
        Put16(info, 1);
        Put16(info, s.bits);
    } else {
        Put32(info, s.width);
        Put32(info, s.height);
        Put16(info, 1);
        Put16(info, s.bits);
        Put32(info, s.compression);
        Put32(info, static_cast<uint32_t>(s.pixels.size()));
        Put32(info, 2835);
        Put32(info, 2835);
        Put32(info, s.colorsUsed);
        Put32(info, 0);
        // Headers longer than 40 bytes hold the masks inside themselves. Four are written,
        // reaching byte 56, and the resize then fits the header to its size: 108 pads with zeros,
        // while 52 cuts off the fourth mask.
        if (s.headerSize > 40) {
            for (size_t i = 0; i < 4; ++i)
                Put32(info, i < s.masks.size() ? s.masks[i] : 0);
            info.resize(s.headerSize, 0);
        } else {
            // With a 40-byte header the masks follow it as separate data, so they push the palette
            // and the pixels back.
            for (DWORD m : s.masks)
                Put32(info, m);
        }
    }
    for (const Bgra& c : s.palette) {
        info.insert(info.end(), {c[0], c[1], c[2]});
        // Palette entries take three bytes after a 12-byte header and four after the others.
        if (s.headerSize != 12)
            info.push_back(0);
    }
    // A negative offBits means the true position: a 40-byte header and two colours give 14 + 40 +
    // 8 = 62. Any other value goes into the header as it is, while the pixels stay where they are.
    const uint32_t off =
        s.offBits >= 0 ? static_cast<uint32_t>(s.offBits) : static_cast<uint32_t>(14 + info.size());
    Bytes out{'B', 'M'};
    Put32(out, static_cast<uint32_t>(14 + info.size() + s.pixels.size()));
    Put32(out, 0);
    Put32(out, off);
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), s.pixels.begin(), s.pixels.end());
    return out;
}

namespace {

// Gives the smallest width, at least 1, whose table holds count entries: 2 for 3 or 4, 3 for 5,
// and 8 for 256.
int TableBits(size_t count) {
    int bits = 1;
    while ((size_t(1) << bits) < count)
        ++bits;
    return bits;
}

// GIF tables have a power of two of entries, so a shorter palette is filled up with black. The
// bytes are turned round from blue-first to red-first.
void PutColorTable(Bytes& out, const std::vector<Bgra>& palette) {
    const size_t size = size_t(1) << TableBits(palette.size());
    for (size_t i = 0; i < size; ++i) {
        const Bgra c = i < palette.size() ? palette[i] : Bgra{0, 0, 0, 0};
        out.insert(out.end(), {c[2], c[1], c[0]});
    }
}

// One literal code per pixel, each after a clear code, so the code width never grows.
void PutLzw(Bytes& out, int codeSize, const std::vector<int>& pixels) {
    // For a code size of 2 the clear code is 4, the end code is 5 and every code is 3 bits wide.
    const int clear = 1 << codeSize, width = codeSize + 1;
    Bytes data;
    uint32_t acc = 0;
    int count = 0;
    // Packs codes from the lowest bit up. Codes 4, 1, 4 at 3 bits add up to 4 + 8 + 256 = 0x10C,
    // so 0x0C is written and one bit waits in the accumulator.
    auto code = [&](int c) {
        acc |= static_cast<uint32_t>(c) << count;
        count += width;
        while (count >= 8) {
            data.push_back(static_cast<BYTE>(acc));
            acc >>= 8;
            count -= 8;
        }
    };
    for (int p : pixels) {
        code(clear);
        code(p);
    }
    code(clear + 1);
    // The last few bits go out as a byte padded with zeros. Without this the end code could be
    // lost.
    if (count > 0)
        data.push_back(static_cast<BYTE>(acc));
    // A sub-block's length is a single byte, so the data is split into runs of at most 255. The
    // zero written after them marks the end.
    for (size_t i = 0; i < data.size(); i += 255) {
        const size_t n = std::min<size_t>(255, data.size() - i);
        out.push_back(static_cast<BYTE>(n));
        out.insert(out.end(), data.begin() + i, data.begin() + i + n);
    }
    out.push_back(0);
}

} // namespace

Bytes BuildGif(const GifFields& s) {
    Bytes out{'G', 'I', 'F', '8', '9', 'a'};
    Put16(out, s.width);
    Put16(out, s.height);
    const bool global = !s.globalPalette.empty();
    // The low three bits hold the table's bit count less one, so four colours give 0xF1. Without a
    // global palette the table flag stays clear and no table is written.
    out.push_back(
        static_cast<BYTE>(global ? 0xF0 | (TableBits(s.globalPalette.size()) - 1) : 0x70));
    out.push_back(s.background);
    out.push_back(0);
    if (global)
        PutColorTable(out, s.globalPalette);
    for (const GifFrameFields& f : s.frames) {
        if (f.control) {
            out.insert(out.end(), {0x21, 0xF9, 4, f.controlPacked});
            Put16(out, f.delay);
            out.insert(out.end(), {f.transparent, 0});
        }
        out.push_back(0x2C);
        Put16(out, f.left);
        Put16(out, f.top);
        Put16(out, f.width);
        Put16(out, f.height);
        BYTE packed = f.interlaced ? 0x40 : 0;
        const bool local = !f.localPalette.empty();
        if (local)
            packed |= 0x80 | (TableBits(f.localPalette.size()) - 1);
        out.push_back(packed);
        if (local)
            PutColorTable(out, f.localPalette);
        const size_t tableSize = local ? f.localPalette.size() : s.globalPalette.size();
        // A nonzero codeSize in the frame overrides the computed one. Otherwise it comes from the
        // palette in use, with 2 as the minimum the format allows, even for two colours.
        const int codeSize = f.codeSize ? f.codeSize : std::max(2, TableBits(tableSize));
        out.push_back(static_cast<BYTE>(codeSize));
        // Interlaced frames store their rows in pass order.
        std::vector<int> stored;
        std::vector<int> rows;
        if (f.interlaced) {
            // A frame of 10 rows is stored as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
            for (int pass : {0, 1, 2, 3}) {
                const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
                for (int y = start[pass]; y < f.height; y += step[pass])
                    rows.push_back(y);
            }
        } else {
            for (int y = 0; y < f.height; ++y)
                rows.push_back(y);
        }
        // Pixels missing from a short list are skipped, so the stream then ends before the frame
        // is full.
        for (int y : rows)
            for (int x = 0; x < f.width; ++x)
                if (size_t(y) * f.width + x < f.pixels.size())
                    stored.push_back(f.pixels[size_t(y) * f.width + x]);
        // The code size byte above is written as given, but the codes themselves use at most 11,
        // which keeps them within the 12 bits GIF allows.
        PutLzw(out, std::min(codeSize, 11), stored);
    }
    if (s.trailer)
        out.push_back(0x3B);
    return out;
}

Bytes BuildIcon(WORD type, const std::vector<IconEntryFields>& entries) {
    Bytes out;
    Put16(out, 0);
    Put16(out, type);
    Put16(out, static_cast<uint32_t>(entries.size()));
    // The images follow the 6-byte header and the 16-byte entries, so with two entries the first
    // image starts at 38.
    size_t offset = 6 + 16 * entries.size();
    for (const IconEntryFields& e : entries) {
        out.insert(out.end(), {e.width, e.height, e.colors, 0});
        Put16(out, e.planesOrHotX);
        Put16(out, e.bitsOrHotY);
        // Negative bytesInRes or offset means the true value. An override changes just the
        // directory entry: the running offset still advances by the real data size, so later
        // entries stay correct.
        Put32(out, static_cast<uint32_t>(e.bytesInRes >= 0 ? e.bytesInRes : e.data.size()));
        Put32(out, static_cast<uint32_t>(e.offset >= 0 ? e.offset : offset));
        offset += e.data.size();
    }
    for (const IconEntryFields& e : entries)
        out.insert(out.end(), e.data.begin(), e.data.end());
    return out;
}

// Turns a DIB and its mask into the bitmap form used inside icons, which has no file header. Rows
// are copied as stored, so the height must be positive, and a mask must be 1-bit and of the same
// size.
Bytes IconBitmapData(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask) {
    Bytes out;
    const int w = colour->biWidth, h = colour->biHeight, bits = colour->biBitCount;
    const size_t palette = GetDibPaletteSize(colour);
    const size_t stride = static_cast<size_t>(GetDibStride(w, bits));
    const size_t maskStride = static_cast<size_t>(GetDibStride(w, 1));
    Put32(out, 40);
    Put32(out, w);
    // An icon's header counts the colour rows and the mask rows together, so the height is
    // doubled.
    Put32(out, 2 * h);
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>((stride + maskStride) * h));
    // The last two of these zeros are the colour counts. Readers take zero as a full table for the
    // depth, so an indexed image needs all its palette entries.
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    const BYTE* p = reinterpret_cast<const BYTE*>(colour + 1);
    out.insert(out.end(), p, p + palette);
    const BYTE* bitsStart = GetDibImageBits(colour);
    out.insert(out.end(), bitsStart, bitsStart + stride * h);
    // Without a mask, zero rows of the same size are written, since the doubled height promises
    // them. Zero bits leave the pixels opaque.
    if (mask) {
        const BYTE* m = GetDibImageBits(mask);
        out.insert(out.end(), m, m + maskStride * h);
    } else {
        out.resize(out.size() + maskStride * h, 0);
    }
    return out;
}

Bytes BuildAni(const AniFields& s) {
    Bytes body;
    PutTag(body, "ACON");
    PutTag(body, "anih");
    Put32(body, 36);
    // This second 36 is the header structure's own size field. The one before it is the chunk's
    // length.
    Put32(body, 36);
    Put32(body, static_cast<uint32_t>(s.frames.size()));
    // A nonzero steps value wins, so a test can make it disagree with the data. Otherwise the
    // count is the sequence's length or, without one, the number of frames.
    Put32(body, s.steps              ? s.steps
                : s.sequence.empty() ? static_cast<uint32_t>(s.frames.size())
                                     : static_cast<uint32_t>(s.sequence.size()));
    for (int i = 0; i < 4; ++i)
        Put32(body, 0);
    Put32(body, s.jifRate);
    Put32(body, s.flags);
    // An empty list writes no chunk at all, which leaves the optional rate and sequence chunks out
    // of the file.
    auto dwords = [&](const char* tag, const std::vector<DWORD>& v) {
        if (v.empty())
            return;
        PutTag(body, tag);
        Put32(body, static_cast<uint32_t>(v.size() * 4));
        for (DWORD d : v)
            Put32(body, d);
    };
    dwords("rate", s.rates);
    dwords("seq ", s.sequence);
    Bytes list;
    PutTag(list, "fram");
    for (const Bytes& f : s.frames) {
        PutTag(list, "icon");
        Put32(list, static_cast<uint32_t>(f.size()));
        list.insert(list.end(), f.begin(), f.end());
        // RIFF chunks start at even positions. A frame of 5 bytes is followed by one zero that its
        // own length leaves out but the list's length includes.
        if (f.size() % 2)
            list.push_back(0);
    }
    PutTag(body, "LIST");
    Put32(body, static_cast<uint32_t>(list.size()));
    body.insert(body.end(), list.begin(), list.end());
    Bytes out;
    PutTag(out, "RIFF");
    // The length counts from the ACON tag onwards and leaves out the 8 bytes of the RIFF tag and
    // the length itself.
    Put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace ImageTest
