// Kinds of PNG, JPEG and TIFF files our writers never make, made here with the libraries
// themselves.
#include "ImageTestUtil.h"
#include "LibJpegFiles.h"

#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <tiffio.h>
#include <zlib.h>

using namespace ImageTest;

namespace {

// A 2 x 1 CMYK JPEG as Adobe writes it (inverted): red, then black.
Bytes CmykJpeg() {
    return LibJpeg(2, 1, 4, JCS_CMYK, 100, false, [](int, JSAMPLE* row) {
        // Inverted means that 255 is no ink: the first pixel has full magenta and yellow without
        // cyan or black, the second has black ink alone.
        const JSAMPLE samples[8] = {255, 0, 0, 255, 255, 255, 255, 0};
        std::copy(samples, samples + 8, row);
    });
}

TEST(JpegLoad, CmykComesOutAsRgb) {
    CQelImageInfoPack pack;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_JPEG, CmykJpeg(), pack), QEL_OK);
    EXPECT_EQ(pack.m_pDib->biBitCount, 24);
    const Bgra red = PixelAt(pack.m_pDib, 0, 0), black = PixelAt(pack.m_pDib, 1, 0);
    // Index 2 is red in a Bgra. The bounds leave room for JPEG loss, yet inks read without
    // inverting them would give a dark first pixel and fail.
    EXPECT_GT(red[2], 230);
    EXPECT_LT(red[1], 25);
    EXPECT_LT(red[0], 25);
    EXPECT_LT(black[0] + black[1] + black[2], 40);
    pack.DestroyAllDibs();
}

TEST(JpegLoad, DataEndingEarlyIsAnError) {
    const DibPtr image = MakeBgr(64, 64, Pattern);
    const Bytes file = SaveOne(QEL_FORMAT_JPEG, image.get(), nullptr, 90);
    // Where the entropy-coded data starts: after the start-of-scan segment.
    size_t scan = 2;
    // The walk starts at 2 because the start-of-image marker has no length. Each segment after it
    // is a two-byte marker and a big-endian length that counts itself but not the marker, so a
    // length of 17 moves scan on by 19.
    while (scan + 4 <= file.size() && !(file[scan] == 0xFF && file[scan + 1] == 0xDA))
        scan += 2 + (file[scan + 2] << 8 | file[scan + 3]);
    // If no start-of-scan marker was found, the loop ended near the end of the file, and the next
    // line would read past it.
    ASSERT_LT(scan + 4, file.size());
    scan += 2 + (file[scan + 2] << 8 | file[scan + 3]);
    auto cut = [&](size_t n, bool endMarker) {
        Bytes b(file.begin(), file.begin() + n);
        // With an end marker the cut file looks properly closed, so the loader has to notice the
        // missing data itself.
        if (endMarker)
            b.insert(b.end(), {0xFF, 0xD9});
        return b;
    };
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"cut in the data", cut(file.size() * 3 / 4, false)},
        {"cut in the data, then an end marker", cut(file.size() * 3 / 4, true)},
        {"headers only", cut(scan, false)},
        {"headers and an end marker", cut(scan, true)},
    };
    for (const auto& c : cases) {
        CQelImageInfoPack pack;
        // libjpeg by default only warns about missing entropy-coded data and fills in the rest;
        // here the load has to fail and leave nothing in the pack.
        EXPECT_EQ(LoadBytes(QEL_FORMAT_JPEG, c.bytes, pack), QEL_E_BADFORMAT) << c.name;
        EXPECT_TRUE(HoldsNoImages(pack)) << c.name;
        pack.DestroyAllDibs();
    }
}

// A TIFF written by libtiff with the given layout; pixel (x, y) from f as grey or RGB(A).
Bytes LibTiff(int w, int h, int samples, uint16_t photometric, bool tiled, uint16_t extra,
              const std::function<Bgra(int, int)>& f) {
    // Each call passes the same file name, but the bytes are read back before returning, so a
    // later call cannot change an earlier result.
    const std::string path = GetPrivateTempPath("made.tif");
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(w));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(h));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(samples));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // With extra at 0 the tag is left out. Otherwise it declares one extra sample whatever samples
    // says, which lets a caller make a file that claims alpha but stores three samples.
    if (extra) {
        const uint16_t kinds[1] = {extra};
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, uint16_t(1), kinds);
    }
    // f returns blue first while TIFF stores red first, hence the swap of 0 and 2. A grey image
    // takes its value from the blue channel alone.
    auto sample = [&](int x, int y, BYTE* out) {
        const Bgra c = f(x, y);
        if (samples == 1) {
            out[0] = c[0];
        } else {
            out[0] = c[2], out[1] = c[1], out[2] = c[0];
            if (samples == 4)
                out[3] = c[3];
        }
    };
    if (tiled) {
        // TIFF requires tile sides to be multiples of 16, so these are the smallest possible.
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, uint32_t(16));
        TIFFSetField(tif, TIFFTAG_TILELENGTH, uint32_t(16));
        std::vector<BYTE> tile(16 * 16 * samples);
        for (int ty = 0; ty < h; ty += 16)
            for (int tx = 0; tx < w; tx += 16) {
                // Tiles are stored whole even where they pass the image's edge. Clearing keeps the
                // previous tile's pixels out of that margin. A 37 x 21 image takes 3 x 2 tiles,
                // and the last one holds only 5 x 5 real pixels.
                std::fill(tile.begin(), tile.end(), 0);
                for (int y = ty; y < std::min(h, ty + 16); ++y)
                    for (int x = tx; x < std::min(w, tx + 16); ++x)
                        sample(x, y, &tile[((y - ty) * 16 + (x - tx)) * samples]);
                TIFFWriteTile(tif, tile.data(), tx, ty, 0, 0);
            }
    } else {
        std::vector<BYTE> line(w * samples);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                sample(x, y, &line[x * samples]);
            TIFFWriteScanline(tif, line.data(), y, 0);
        }
    }
    // Closing writes the directory, so it must come before the file is read back.
    TIFFClose(tif);
    return ReadAll(path);
}

TEST(TiffLoad, GreyTiledAndPremultipliedImages) {
    CQelImageInfoPack pack;
    const auto grey = [](int x, int y) { return Bgra{BYTE(x * 9 + y), 0, 0, 255}; };
    ASSERT_EQ(
        LoadBytes(QEL_FORMAT_TIFF, LibTiff(20, 7, 1, PHOTOMETRIC_MINISBLACK, false, 0, grey), pack),
        QEL_OK);
    EXPECT_EQ(pack.m_pDib->biBitCount, 24);
    // Grey comes back as three equal channels: 3 * 9 + 2 = 29. The largest value in the image is
    // 19 * 9 + 6 = 177, so no sample wraps.
    EXPECT_EQ(PixelAt(pack.m_pDib, 3, 2), (Bgra{29, 29, 29, 255}));
    pack.DestroyAllDibs();

    ASSERT_EQ(
        LoadBytes(QEL_FORMAT_TIFF, LibTiff(37, 21, 3, PHOTOMETRIC_RGB, true, 0, Pattern), pack),
        QEL_OK);
    const DibPtr expect = MakeBgr(37, 21, Pattern);
    EXPECT_TRUE(SamePixels(pack.m_pDib, expect.get()));
    pack.DestroyAllDibs();

    // Associated alpha: colour stored multiplied by alpha, handed out straight.
    const auto premultiplied = [](int x, int) {
        return Bgra{BYTE(100 * x / 4), BYTE(200 * x / 4), 0, BYTE(255 * x / 4)};
    };
    ASSERT_EQ(
        LoadBytes(QEL_FORMAT_TIFF,
                  LibTiff(5, 1, 4, PHOTOMETRIC_RGB, false, EXTRASAMPLE_ASSOCALPHA, premultiplied),
                  pack),
        QEL_OK);
    EXPECT_EQ(pack.m_pDib->biBitCount, 32);
    const Bgra half = PixelAt(pack.m_pDib, 2, 0);
    // Column 2 is stored as blue 50, green 100 and alpha 127. Undoing the multiplication gives 50
    // * 255 / 127, about 100.4, and about 200.8 for green, so the tolerance accepts rounding
    // either way.
    EXPECT_NEAR(half[0], 100, 2);
    EXPECT_NEAR(half[1], 200, 2);
    EXPECT_EQ(half[3], 127);
    // With alpha 0 there is nothing to divide by and the colour is lost, so only the alpha is
    // compared.
    EXPECT_EQ(PixelAt(pack.m_pDib, 0, 0)[3], 0);
    pack.DestroyAllDibs();
}

TEST(TiffLoad, AnAlphaClaimWithoutAFourthSampleReadsThreeSamples) {
    CQelImageInfoPack pack;
    const Bytes file = LibTiff(3, 2, 3, PHOTOMETRIC_RGB, false, EXTRASAMPLE_UNASSALPHA, Pattern);
    // Refusing the contradictory file is accepted too. If it does load, the pixel must come from
    // three samples; stepping by four would land on other bytes.
    if (LoadBytes(QEL_FORMAT_TIFF, file, pack) == QEL_OK) {
        EXPECT_EQ(PixelAt(pack.m_pDib, 2, 1), Pattern(2, 1));
    }
    pack.DestroyAllDibs();
}

TEST(TiffLoad, HugeDimensionsAreRefusedBeforeAllocating) {
    Bytes file = LibTiff(4, 4, 3, PHOTOMETRIC_RGB, false, 0, Pattern);
    CQelImageInfoPack pack;
    // Patch the width entry of the first directory (tag 256) to 100000.
    const uint32_t ifd = file[4] | file[5] << 8 | file[6] << 16 | file[7] << 24;
    // Bytes 4 to 7 of the file gave the directory's offset. It starts with a two-byte entry count,
    // then come entries of 12 bytes: tag, type, count at 4 and value at 8. Reading low byte first
    // relies on libtiff having written the file on a little-endian machine.
    const int entries = file[ifd] | file[ifd + 1] << 8;
    for (int i = 0; i < entries; ++i) {
        const size_t at = ifd + 2 + 12 * i;
        if ((file[at] | file[at + 1] << 8) == 256) {
            // 100000 does not fit in a 16-bit SHORT, so the entry's type has to change along with
            // its value.
            file[at + 2] = 4; // LONG
            Patch32(file, at + 8, 100000);
        }
    }
    EXPECT_EQ(LoadBytes(QEL_FORMAT_TIFF, file, pack), QEL_E_TOOLARGE);
    EXPECT_TRUE(HoldsNoImages(pack));
}

TEST(PngLoad, APaletteWithTransparencyBecomesThirtyTwoBits) {
    const DibPtr image =
        MakeIndexed(4, 2, 8, {{0, 0, 0, 0}, {50, 60, 70, 0}}, [](int x, int) { return x & 1; });
    Bytes file = SaveOne(QEL_FORMAT_PNG, image.get());
    // Insert a tRNS chunk (entry 0 transparent) before IDAT.
    const Bytes trns = {0, 0, 0, 1, 't', 'R', 'N', 'S', 0, 0x40, 0xE6, 0xD8, 0x66};
    // i stands on a chunk's length field, four bytes ahead of its name, so the insertion goes in
    // front of the whole IDAT chunk. The scan begins after the 8-byte signature, and the break
    // keeps it from meeting the shifted IDAT again.
    for (size_t i = 8; i + 8 < file.size(); ++i)
        if (file[i + 4] == 'I' && file[i + 5] == 'D' && file[i + 6] == 'A' && file[i + 7] == 'T') {
            file.insert(file.begin() + i, trns.begin(), trns.end());
            break;
        }
    CQelImageInfoPack pack;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_PNG, file, pack), QEL_OK);
    EXPECT_EQ(pack.m_pDib->biBitCount, 32);
    EXPECT_EQ(PixelAt(pack.m_pDib, 0, 0)[3], 0);
    // The tRNS chunk has a single byte, for entry 0. Entries it does not reach are opaque, so the
    // odd columns, which use entry 1, get alpha 255.
    EXPECT_EQ(PixelAt(pack.m_pDib, 1, 0), (Bgra{50, 60, 70, 255}));
    pack.DestroyAllDibs();
}

// The file with a chunk put in right after its header.
Bytes WithChunk(const Bytes& png, const char* type, const Bytes& body) {
    // The 8-byte signature, then the IHDR chunk: 12 bytes of length, name and checksum around a
    // 13-byte body, 33 in all.
    constexpr size_t kAfterHeader = 8 + 12 + 13;
    Bytes chunk;
    PutPngChunk(chunk, type, body);
    // This spot is ahead of PLTE and IDAT, where iCCP has to be. In nested calls the outermost
    // chunk ends up first.
    Bytes out(png.begin(), png.begin() + kAfterHeader);
    out.insert(out.end(), chunk.begin(), chunk.end());
    out.insert(out.end(), png.begin() + kAfterHeader, png.end());
    return out;
}

// Bytes that do not compress.
Bytes Noise(size_t n) {
    Bytes b(n);
    uint32_t seed = 1;
    for (BYTE& v : b) {
        seed = seed * 214013 + 2531011;
        // Bits 16 to 23 are used because the low bits of such a generator repeat after short
        // cycles. The fixed seed gives the same bytes on every run.
        v = static_cast<BYTE>(seed >> 16);
    }
    return b;
}

TEST(PngLoad, LargeChunksLoadWithinTheLimitAndNotPastIt) {
    const DibPtr image = MakeBgr(16, 8, Pattern);
    const Bytes png = SaveOne(QEL_FORMAT_PNG, image.get());
    // A colour profile of 2 MB, compressed as the format has it.
    const Bytes profile = Noise(size_t(2) << 20);
    // The body starts with the profile's name, its closing zero and compression method 0, which is
    // deflate.
    Bytes iccp = {'p', 'r', 'o', 'f', 'i', 'l', 'e', 0, 0};
    Bytes packed(compressBound(static_cast<uLong>(profile.size())));
    // compress reads the buffer's capacity from length and puts the used size there, so only that
    // many bytes are appended.
    uLongf length = static_cast<uLongf>(packed.size());
    ASSERT_EQ(compress(packed.data(), &length, profile.data(), static_cast<uLong>(profile.size())),
              Z_OK);
    iccp.insert(iccp.end(), packed.begin(), packed.begin() + length);
    Bytes text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
    text.resize(text.size() + (size_t(2) << 20), 'a');
    // Without its end marker, the file stops inside a chunk after the image data.
    Bytes cutAfterData(png.begin(), png.end() - 12);
    // The 12 bytes dropped were IEND, a chunk with no body. The new chunk announces 1000 bytes but
    // only 10 follow, without a checksum; the pixels are complete by then, so the load must
    // succeed.
    PutBE32(cutAfterData, 1000);
    PutTag(cutAfterData, "tEXt");
    cutAfterData.resize(cutAfterData.size() + 10, 'a');

    const struct {
        const char* name;
        Bytes file;
        QELRESULT expect;
    } cases[] = {
        {"profile and text of 2 MB", WithChunk(WithChunk(png, "iCCP", iccp), "tEXt", text), QEL_OK},
        {"a chunk after the image data cut short", cutAfterData, QEL_OK},
        {"text of 64 MB and a byte", WithChunk(png, "tEXt", Bytes((size_t(64) << 20) + 1, 'a')),
         QEL_E_TOOLARGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQelImageInfoPack pack;
        ASSERT_EQ(LoadBytes(QEL_FORMAT_PNG, c.file, pack), c.expect);
        if (c.expect == QEL_OK) {
            EXPECT_TRUE(SamePixels(pack.m_pDib, image.get()));
        } else {
            EXPECT_TRUE(HoldsNoImages(pack));
        }
        pack.DestroyAllDibs();
    }
}

} // namespace
