/*
 * These tests take the quantizer through its fixed order of calls: PickColorBitmap counts the
 * colours of each image, FillPalette makes one palette from all that was counted, and DitherBitmap
 * or DitherBitmaps maps images to indexes in it. The results are read straight from the output
 * DIBs, at 1, 4 or 8 bits a pixel, and compared with the source colours or with another run. The
 * number of palette colours comes from the static m_nLeafs, which all quantizers share. Set bits
 * in a 1-bit mask mark pixels that are neither counted nor mapped to a colour.
 */
#include "dib/DibHelpers.h"
#include "dib/DibTestUtil.h"
#include "qel/transform/QelObjImage.h"
#include "qel/transform/QelObjProgress.h"
#include "qel/transform/quantize/QelQColorQuantizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace {

// The bytes lie in the order blue, green, red. The result is 0xRRGGBB, the same layout as
// PaletteColour returns, so the two can be compared directly.
DWORD Pixel24(const BITMAPINFOHEADER* dib, int x, int y) {
    const BYTE* p = GetDibRow(dib, y) + 3 * x;
    return DWORD(p[2]) << 16 | DWORD(p[1]) << 8 | p[0];
}

// The leftmost pixel sits in the highest bits of its byte. At 1 bit, x = 10 reads bit 5 of byte 1;
// at 4 bits, x = 5 reads the low half of byte 2.
int IndexAt(const BITMAPINFOHEADER* dib, int x, int y) {
    const BYTE* row = GetDibRow(dib, y);
    switch (dib->biBitCount) {
    case 1:
        return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
        return (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
    default:
        return row[x];
    }
}

// The palette starts right after the 40-byte BITMAPINFOHEADER. The reserved byte of the entry is
// left out of the result.
DWORD PaletteColour(const BITMAPINFOHEADER* dib, int i) {
    const auto* q = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(dib) + 40) + i;
    return DWORD(q->rgbRed) << 16 | DWORD(q->rgbGreen) << 8 | q->rgbBlue;
}

// The error is the largest difference in a single channel, not the sum: 0x102030 against 0x122530
// differs by 2, 5 and 0, which gives 5.
int ChannelError(DWORD a, DWORD b) {
    int worst = 0;
    for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
    return worst;
}

// The 728 x 90 banner gradient: three channels moving across and down.
DWORD Gradient(int x, int y) {
    // The divisors are the last column and row, so the channels run from (0, 40, 255) at the top
    // left to (255, 200, 35) at (727, 89) and stay within a byte.
    const int r = x * 255 / 727, g = 40 + y * 160 / 89, b = 255 - (x * 180 / 727 + y * 40 / 89);
    return DWORD(r) << 16 | DWORD(g) << 8 | DWORD(b);
}

struct Quantised {
    DibPtr out;
    int leaves = 0;
};

// One palette for all images, each mapped with its origin.
std::vector<Quantised> Quantise(const std::vector<const BITMAPINFOHEADER*>& images,
                                const std::vector<const BITMAPINFOHEADER*>& masks, int colours,
                                int dither, int intensity = 100,
                                const std::vector<POINT>& origins = {}) {
    // The count is static and would otherwise still hold the value from an earlier test.
    CQelQColorQuantizer::m_nLeafs = 0;
    CQelQColorQuantizer q(colours);
    std::vector<CQelObjImage> wrapped(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        EXPECT_TRUE(wrapped[i].Attach(const_cast<BITMAPINFOHEADER*>(images[i])));
        EXPECT_TRUE(q.PickColorBitmap(&wrapped[i], masks.empty() ? nullptr : masks[i], nullptr));
    }
    // The palette is made only after the loop has counted every image, so that all of them share
    // it and their indexes can be compared.
    EXPECT_TRUE(q.FillPalette());
    std::vector<Quantised> result(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        EXPECT_TRUE(q.DitherBitmap(&wrapped[i], masks.empty() ? nullptr : masks[i], result[i].out,
                                   dither, intensity, nullptr,
                                   origins.empty() ? POINT{0, 0} : origins[i]));
        // Read after the mapping, so it is the size of the palette this output was made with. It
        // is the same for each image of one call.
        result[i].leaves = CQelQColorQuantizer::m_nLeafs;
        wrapped[i].Detach();
    }
    return result;
}

TEST(Quantizer, KeepsFewColoursExactly) {
    const DWORD colours[] = {0xFFFFFF, 0x000000, 0xE02181, 0x13579B, 0x808081};
    // Each step across or down changes the remainder by 2 or 3 modulo 5, so neighbouring pixels
    // always differ in colour. Pattern dithering is on, yet no pixel may change, because each
    // source colour has its own palette entry. Five entries need more than one bit, hence the
    // 4-bit output.
    DibPtr image = Image24(40, 30, [&](int x, int y) { return colours[(x * 7 + y * 3) % 5]; });
    auto q = Quantise({image.get()}, {}, 256, kQelDitherPattern);
    ASSERT_NE(q[0].out, nullptr);
    EXPECT_EQ(q[0].leaves, 5);
    EXPECT_EQ(q[0].out->biBitCount, 4);
    EXPECT_EQ(q[0].out->biClrUsed, 5u);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(PaletteColour(q[0].out.get(), IndexAt(q[0].out.get(), x, y)),
                      Pixel24(image.get(), x, y));
}

TEST(Quantizer, GradientStaysClose) {
    DibPtr image = Image24(728, 90, Gradient);
    auto plain = Quantise({image.get()}, {}, 255, kQelDitherNone);
    auto dithered = Quantise({image.get()}, {}, 255, kQelDitherPattern);
    ASSERT_EQ(plain[0].leaves, 255);
    int worst = 0;
    double total = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 728; ++x) {
            // The error is measured against the formula that drew the image, pixel by pixel, on
            // the undithered output only. Dithering moves single pixels further off on purpose and
            // is judged by block averages below.
            const int e =
                ChannelError(PaletteColour(plain[0].out.get(), IndexAt(plain[0].out.get(), x, y)),
                             Gradient(x, y));
            worst = std::max(worst, e);
            total += e;
        }
    // 255 colours over a 256 x 160-level colour plane: cells of about 13 levels a side.
    EXPECT_LE(worst, 12);
    EXPECT_LE(total / (728 * 90), 5.5);

    // Dithered, the average of each 8 x 8 block comes closer to the source than without.
    const auto blockError = [&](const BITMAPINFOHEADER* out) {
        // Whole blocks only: 728 is 91 x 8, but 90 rows hold 11 blocks and leave the last two rows
        // out.
        double total = 0;
        for (int by = 0; by + 8 <= 90; by += 8)
            for (int bx = 0; bx < 728; bx += 8) {
                double sum[3] = {}, want[3] = {};
                for (int y = by; y < by + 8; ++y)
                    for (int x = bx; x < bx + 8; ++x) {
                        const DWORD got = PaletteColour(out, IndexAt(out, x, y));
                        const DWORD src = Gradient(x, y);
                        for (int c = 0; c < 3; ++c) {
                            sum[c] += (got >> (8 * c)) & 255;
                            want[c] += (src >> (8 * c)) & 255;
                        }
                    }
                // Dividing by the 64 pixels of the block turns the difference of sums into a
                // difference of averages. Errors of opposite sign within a block cancel first,
                // which is what dithering relies on.
                for (int c = 0; c < 3; ++c)
                    total += std::abs(sum[c] - want[c]) / 64;
            }
        return total;
    };
    EXPECT_LT(blockError(dithered[0].out.get()), 0.6 * blockError(plain[0].out.get()));
}

TEST(Quantizer, MixesTwoColoursInTheBayerPattern) {
    // Black and white only; mid grey is drawn half and half, a quarter grey one in four.
    DibPtr bw = Image24(8, 8, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFu : 0u; });
    DibPtr greys = Image24(16, 8, [](int x, int) { return x < 8 ? 0x808080u : 0x404040u; });
    CQelQColorQuantizer q(256);
    CQelObjImage a, b;
    // Only the black and white image is counted. The greys are mapped with a palette that holds
    // neither of them, so every grey has to be made from the two entries.
    a.Attach(bw.get());
    b.Attach(greys.get());
    ASSERT_TRUE(q.PickColorBitmap(&a, nullptr, nullptr));
    ASSERT_TRUE(q.FillPalette());
    ASSERT_EQ(CQelQColorQuantizer::m_nLeafs, 2);
    for (int dither : {kQelDitherPattern, kQelDitherNone}) {
        DibPtr out;
        ASSERT_TRUE(q.DitherBitmap(&b, nullptr, out, dither, 100, nullptr));
        ASSERT_EQ(out->biBitCount, 1);
        // The order of the two palette entries is not part of the test, so the index of white is
        // looked up.
        const int white = PaletteColour(out.get(), 0) == 0xFFFFFF ? 0 : 1;
        int mid = 0, quarter = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                mid += IndexAt(out.get(), x, y) == white;
                quarter += IndexAt(out.get(), x + 8, y) == white;
            }
        if (dither == kQelDitherPattern) {
            // Each area has 64 pixels. 0x80 is about half of 255 and gives 32 white ones; 0x40 is
            // about a quarter and gives 16.
            EXPECT_EQ(mid, 32);
            EXPECT_EQ(quarter, 16);
        } else {
            // 0x80 lies almost midway, so either entry is accepted, but without dithering the
            // whole area must agree on one. 0x40 is clearly nearer to black.
            EXPECT_TRUE(mid == 0 || mid == 64);
            EXPECT_EQ(quarter, 0);
        }
    }
}

// An area that does not change between frames gets the same indexes in both, whatever the
// frames hold elsewhere and wherever the frame image was cropped.
TEST(Quantizer, DitherIsStableWhereFramesAgree) {
    DibPtr first = Image24(728, 90, Gradient);
    DibPtr second = Image24(728, 90, [](int x, int y) {
        return x < 500 ? Gradient(x, y) : DWORD((x * 13 + y * 7) % 256) * 0x010101u;
    });
    // A crop of the first frame at (3, 5) of the banner.
    DibPtr cropped = Image24(300, 60, [](int x, int y) { return Gradient(x + 3, y + 5); });
    // The third origin tells the quantizer where the crop sits on the banner. The pattern has to
    // follow banner positions: if it started afresh at each image's corner, the crop would be
    // dithered differently from the first frame.
    auto q = Quantise({first.get(), second.get(), cropped.get()}, {}, 255, kQelDitherPattern, 100,
                      {{0, 0}, {0, 0}, {3, 5}});
    int differing = 0, croppedDiffering = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 500; ++x) {
            const int a = IndexAt(q[0].out.get(), x, y);
            differing += a != IndexAt(q[1].out.get(), x, y);
            // The 300 x 60 crop covers columns 3 to 302 and rows 5 to 64 of the banner, and banner
            // pixel (3, 5) is its pixel (0, 0).
            if (x >= 3 && x < 303 && y >= 5 && y < 65)
                croppedDiffering += a != IndexAt(q[2].out.get(), x - 3, y - 5);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(croppedDiffering, 0);
}

// Handing each frame the one before changes nothing: frames that repeat the one before, in
// part or whole, with masks that differ, moved, or new, and more colours than the histogram
// keeps exactly.
TEST(Quantizer, TheFrameBeforeChangesNothing) {
    // The patch is 20 columns by 25 rows and its colour depends on its place as well: 0xF0A0B4 at
    // 60, 0xF0A0D2 at 70. Outside the patch two pictures are the same, so a moved patch leaves
    // many pixels that match the frame before. The gradient arguments reach at most 665 and 78,
    // inside its range.
    const auto picture = [](int patch) {
        return Image24(96, 40, [patch](int x, int y) {
            if (x >= patch && x < patch + 20 && y < 25)
                return DWORD(0xF0A000 + patch * 3);
            return Gradient(x * 7, y * 2) ^ DWORD(x / 5 % 3);
        });
    };
    const auto maskOf = [](int step) {
        // The step picks both the first masked row and the byte within it, so maskOf(1) and
        // maskOf(2) hide different pixels. 0x5A masks only some of the eight pixels in that byte,
        // which breaks up runs of opaque ones.
        DibPtr mask(CreateDibImage(96, 40, 1, 2));
        for (int y = step; y < 40; y += 3)
            GetDibRow(mask.get(), y)[step] = 0x5A;
        return mask;
    };
    struct Frame {
        DibPtr colour, mask;
        POINT at;
    };
    std::vector<Frame> frames;
    frames.push_back({picture(60), nullptr, {0, 0}});
    frames.push_back({picture(60), nullptr, {0, 0}}); // the same
    frames.push_back({picture(70), nullptr, {0, 0}}); // a patch moves
    frames.push_back({picture(70), maskOf(1), {0, 0}});
    frames.push_back({picture(70), maskOf(2), {0, 0}}); // other pixels masked
    frames.push_back({picture(70), maskOf(2), {3, 0}}); // the same, moved across
    frames.push_back({picture(70), maskOf(2), {3, 1}}); // and down
    frames.push_back({Image24(96, 40, [](int x, int y) { return DWORD(x * y) * 0x010203u; }),
                      nullptr,
                      {3, 1}}); // all new
    // Many colours: the histogram coarsens on the way.
    frames.push_back({Image24(256, 256,
                              [](int x, int y) {
                                  // Red and green are the coordinates, so all 65536 pixels have
                                  // colours of their own.
                                  return DWORD(x) << 16 | DWORD(y) << 8 | DWORD((x ^ y) & 255);
                              }),
                      nullptr,
                      {0, 0}});
    frames.push_back({Image24(256, 256,
                              [](int x, int y) {
                                  // The first 100 rows repeat the frame before and the rest change
                                  // only in blue, so part of the frame matches while the histogram
                                  // is already crowded.
                                  return DWORD(x) << 16 | DWORD(y) << 8 |
                                         DWORD(y < 100 ? (x ^ y) & 255 : 7);
                              }),
                      nullptr,
                      {0, 0}});
    const std::pair<int, int> settings[] = {{256, kQelDitherNone}, {12, kQelDitherPattern}};
    for (const auto& [colours, dither] : settings) {
        // 0: each frame alone; 1: each handed the one before; 2: in batches of three, the rows
        // shared out among the cores.
        std::vector<DibPtr> outs[3];
        // The first way hands nothing over and is the reference for the other two. Each way starts
        // with a new quantizer, so no counts carry over.
        for (int handed = 0; handed < 3; ++handed) {
            CQelQColorQuantizer q(colours);
            std::vector<CQelObjImage> images(frames.size());
            QelQuantizeBefore before;
            for (size_t i = 0; i < frames.size(); ++i) {
                images[i].Attach(frames[i].colour.get());
                ASSERT_TRUE(q.PickColorBitmap(&images[i], frames[i].mask.get(), nullptr,
                                              frames[i].at, handed && i ? &before : nullptr));
                // No output exists while colours are still being counted, so the last field stays
                // null. The pointers into images remain valid because the vector got its full size
                // before the loop.
                before = {&images[i], frames[i].mask.get(), frames[i].at, nullptr};
            }
            ASSERT_TRUE(q.FillPalette());
            for (size_t first = 0; handed == 2 && first < frames.size(); first += 3) {
                std::vector<QelQuantizeItem> items;
                // Ten frames make batches of 3, 3, 3 and 1; std::min cuts the last one short.
                for (size_t i = first; i < std::min(frames.size(), first + 3); ++i)
                    items.push_back({&images[i], frames[i].mask.get(), frames[i].at, nullptr});
                // The first batch must get null, since before still describes the last frame from
                // the counting loop above.
                ASSERT_TRUE(q.DitherBitmaps(items, dither, 80, first ? &before : nullptr));
                const size_t last = first + items.size() - 1;
                // The next batch is handed the last frame of this one, together with its finished
                // output. That DIB must stay alive after items is gone, which is why the loop
                // below moves it into outs.
                before = {&images[last], frames[last].mask.get(), frames[last].at,
                          items.back().output.get()};
                for (QelQuantizeItem& item : items)
                    outs[handed].push_back(std::move(item.output));
            }
            for (size_t i = 0; handed < 2 && i < frames.size(); ++i) {
                DibPtr out;
                ASSERT_TRUE(q.DitherBitmap(&images[i], frames[i].mask.get(), out, dither, 80,
                                           nullptr, frames[i].at, handed && i ? &before : nullptr));
                // Set before out is moved away, as out.get() has to be read while out still owns
                // the DIB. From then on outs keeps it alive for the next frame.
                before = {&images[i], frames[i].mask.get(), frames[i].at, out.get()};
                outs[handed].push_back(std::move(out));
            }
        }
        for (int handed = 1; handed < 3; ++handed) {
            for (size_t i = 0; i < frames.size(); ++i) {
                // Equal sizes first: the comparison reads the whole of both.
                ASSERT_EQ(GetDibTotalSize(outs[handed][i].get()), GetDibTotalSize(outs[0][i].get()))
                    << "frame " << i << ", " << colours << " colours, dither " << dither << ", way "
                    << handed;
                // Compares header, palette and pixels byte for byte, so even an index swapped for
                // another entry of equal colour would fail.
                ASSERT_EQ(std::memcmp(outs[0][i].get(), outs[handed][i].get(),
                                      GetDibTotalSize(outs[0][i].get())),
                          0)
                    << "frame " << i << ", " << colours << " colours, dither " << dither << ", way "
                    << handed;
            }
        }
    }
}

TEST(Quantizer, LeavesTheTransparentSlotFree) {
    // 255 colours for a frame with transparent pixels: the palette holds at most 255 and no
    // opaque pixel uses an index beyond it.
    DibPtr image = Image24(64, 64, [](int x, int y) {
        // Red and green alone give 4096 different colours, far more than the palette takes, so it
        // fills up to its limit.
        return DWORD(x * 4) << 16 | DWORD(y * 4) << 8 | DWORD((x ^ y) * 4);
    });
    DibPtr mask(CreateDibImage(64, 64, 1, 2));
    // Eight bytes of 0xFF mask all 64 pixels of a row, so the top 16 rows are transparent.
    for (int y = 0; y < 16; ++y)
        std::fill_n(GetDibRow(mask.get(), y), 8, 0xFF);
    auto q = Quantise({image.get()}, {mask.get()}, 255, kQelDitherPattern);
    ASSERT_EQ(q[0].leaves, 255);
    EXPECT_EQ(q[0].out->biBitCount, 8);
    EXPECT_EQ(q[0].out->biClrUsed, 255u);
    std::set<int> used;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            used.insert(IndexAt(q[0].out.get(), x, y));
    // The set is sorted, so its last element is the highest index in use; 254 is the most allowed.
    EXPECT_LT(*used.rbegin(), 255);
    EXPECT_EQ(IndexAt(q[0].out.get(), 5, 5), 0); // masked
}

TEST(Quantizer, CountsOnlyOpaquePixels) {
    // Two colours, one of them only under the mask: the palette holds the other alone.
    DibPtr image = Image24(16, 4, [](int x, int) { return x < 8 ? 0xFF0000u : 0x00FF00u; });
    // The first mask byte covers columns 0 to 7, exactly the red half.
    DibPtr mask(CreateDibImage(16, 4, 1, 2));
    for (int y = 0; y < 4; ++y)
        GetDibRow(mask.get(), y)[0] = 0xFF;
    auto q = Quantise({image.get()}, {mask.get()}, 255, kQelDitherPattern);
    ASSERT_EQ(q[0].leaves, 1);
    EXPECT_EQ(PaletteColour(q[0].out.get(), 0), 0x00FF00u);
}

TEST(Quantizer, ManyColoursAcrossFrames) {
    // Three frames of 65536 colours each: the histogram coarsens, the palette is still full and
    // close to every pixel.
    std::vector<DibPtr> frames;
    // The f * 85 term shifts blue from frame to frame, so the frames do not simply repeat each
    // other's colours.
    for (int f = 0; f < 3; ++f)
        frames.push_back(Image24(256, 256, [f](int x, int y) {
            return DWORD(x) << 16 | DWORD(y) << 8 | DWORD((x * 3 + y * 5 + f * 85) & 255);
        }));
    auto q = Quantise({frames[0].get(), frames[1].get(), frames[2].get()}, {}, 256, kQelDitherNone);
    EXPECT_EQ(q[0].leaves, 256);
    double total = 0;
    // The middle frame stands for all three. It is mapped with a palette that also has to serve
    // the frames counted before and after it.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            total += ChannelError(PaletteColour(q[1].out.get(), IndexAt(q[1].out.get(), x, y)),
                                  Pixel24(frames[1].get(), x, y));
    EXPECT_LT(total / 65536, 40.0);
}

// Records the calls a quantizer makes. Begin also runs the base version, while SetRange and End
// only record. The counters add up over calls, so one recorder can follow both counting and
// mapping.
struct ProgressRecorder : CQelObjProgress {
    int begins = 0, ends = 0, high = -1;
    void Begin() override {
        ++begins;
        CQelObjProgress::Begin();
    }
    void SetRange(int, int h) override { high = h; }
    void End() override { ++ends; }
};

TEST(Quantizer, ReportsRowsAndRefusesMisuse) {
    // The 70 pixels all differ in colour, so the limit of 16 is reached.
    DibPtr image = Image24(10, 7, [](int x, int y) { return DWORD(x * 20 + y); });
    DibPtr wrongMask(CreateDibImage(10, 6, 1, 2));
    CQelQColorQuantizer q(16);
    CQelObjImage wrapped, empty;
    wrapped.Attach(image.get());
    DibPtr out;
    EXPECT_FALSE(q.PickColorBitmap(&empty, nullptr, nullptr));
    EXPECT_FALSE(q.PickColorBitmap(&wrapped, wrongMask.get(), nullptr));
    ProgressRecorder progress;
    ASSERT_TRUE(q.PickColorBitmap(&wrapped, nullptr, &progress));
    // The position and the range both end at 7, one step for each row of the image.
    EXPECT_EQ(progress.GetPos(), 7);
    EXPECT_EQ(progress.high, 7);
    // Mapping is refused until FillPalette has run, even though colours have been counted.
    EXPECT_FALSE(q.DitherBitmap(&wrapped, nullptr, out, kQelDitherPattern, 100, nullptr));
    ASSERT_TRUE(q.FillPalette());
    EXPECT_FALSE(q.DitherBitmap(&wrapped, wrongMask.get(), out, kQelDitherPattern, 100, nullptr));
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(q.DitherBitmap(&wrapped, nullptr, out, kQelDitherPattern, 100, &progress));
    // One pair comes from counting and one from mapping; the refused calls were given no progress
    // object.
    EXPECT_EQ(progress.begins, 2);
    EXPECT_EQ(progress.ends, 2);
    EXPECT_EQ(CQelQColorQuantizer::m_nLeafs, 16);
}

} // namespace
