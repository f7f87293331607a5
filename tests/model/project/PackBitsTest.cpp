// PackBits coding of plane rows: the exact bytes of the coder, round trips through the plane
// decoder, and hand-made streams that overrun rows or end early.
#include "model/project/PackBits.h"
#include "ProjectTestUtil.h"

#include <random>

namespace {

Bytes Encode(const Bytes& samples, int bitsPerPixel = 8, size_t count = 0) {
    if (!count)
        count = samples.size() / size_t(bitsPerPixel / 8);
    Bytes out(2 * count);
    out.resize(EncodePackBitsRow(samples.data(), bitsPerPixel, count, out.data()));
    return out;
}

Bytes Repeat(size_t n, BYTE v) {
    return Bytes(n, v);
}

// Samples in which no two neighbours are equal.
Bytes Distinct(size_t n) {
    Bytes out;
    for (size_t i = 0; i < n; ++i)
        out.push_back(BYTE(i * 7 + 1));
    return out;
}

Bytes Slice(const Bytes& v, size_t from, size_t to) {
    return Bytes(v.begin() + from, v.begin() + to);
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Decodes rows of one 1-byte plane of width w from the bytes; returns the rows top first.
std::vector<Bytes> DecodeRows(CFile& file, int w, int h, ULONGLONG limit = 1 << 30) {
    std::vector<BYTE> plane(size_t(GetDibStride(w, 8)) * h, 0xEE);
    const size_t stride = size_t(GetDibStride(w, 8));
    DecodePackBitsPlane(file, w, h, 1, plane.data() + stride * (h - 1), limit);
    std::vector<Bytes> rows;
    for (int y = 0; y < h; ++y) {
        const BYTE* row = plane.data() + stride * (h - 1 - y);
        rows.emplace_back(row, row + w);
    }
    return rows;
}

} // namespace

TEST(PackBits, EncodesRowsExactly) {
    const BYTE A = 0x41, B = 0x42, C = 0x43;
    struct Case {
        const char* name;
        Bytes samples;
        Bytes coded;
    } cases[] = {
        {"literal then run", {A, B, C, C, C}, {0x02, A, B, C, 0xFF, C}},
        {"pair after literal", {A, B, B}, {0x01, A, B, 0x00, B}},
        {"one sample", {A}, {0x00, A}},
        {"two equal", {A, A}, {0xFF, A}},
        {"128 equal", Repeat(128, A), {0x81, A}},
        {"129 equal", Repeat(129, A), {0x81, A, 0x00, A}},
        {"130 equal", Repeat(130, A), {0x81, A, 0xFF, A}},
        {"300 distinct", Distinct(300),
         Cat({{0x7F},
              Slice(Distinct(300), 0, 128),
              {0x7F},
              Slice(Distinct(300), 128, 256),
              {0x2B},
              Slice(Distinct(300), 256, 300)})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Encode(c.samples), c.coded) << c.name;
}

TEST(PackBits, EncodesOneByteOfEachPixel) {
    // Blue-green-red-alpha pixels; the red bytes are 5 5 5 9.
    const Bytes pixels = {1, 2, 5, 255, 3, 4, 5, 255, 6, 7, 5, 0, 8, 8, 9, 0};
    Bytes out(8);
    out.resize(EncodePackBitsRow(pixels.data() + 2, 32, 4, out.data()));
    EXPECT_EQ(out, (Bytes{0xFE, 5, 0x00, 9}));
    out.assign(8, 0);
    out.resize(EncodePackBitsRow(pixels.data() + 3, 32, 4, out.data()));
    EXPECT_EQ(out, (Bytes{0xFF, 255, 0xFF, 0}));
}

TEST(PackBits, RandomRowsRoundTripThroughThePlaneDecoder) {
    std::mt19937 rng(7);
    for (int w : {1, 2, 3, 127, 128, 129, 255, 256, 257, 1000, 3001}) {
        const int h = 5;
        std::vector<Bytes> rows;
        CMemFile file;
        for (int y = 0; y < h; ++y) {
            Bytes row;
            while (int(row.size()) < w) {
                // Runs of 1..300 samples, some of them single and different.
                const size_t n = std::min<size_t>(w - row.size(), 1 + rng() % (y % 2 ? 3 : 300));
                row.insert(row.end(), n, BYTE(rng()));
            }
            const Bytes coded = Encode(row);
            EXPECT_LE(coded.size(), 2 * row.size());
            file.Write(coded.data(), UINT(coded.size()));
            rows.push_back(row);
        }
        const ULONGLONG codedEnd = file.GetPosition();
        file.Write("tail", 4);
        file.SeekToBegin();
        EXPECT_EQ(DecodeRows(file, w, h), rows) << w;
        // The file stands right after the coded rows, even past the 1024-byte read blocks.
        EXPECT_EQ(file.GetPosition(), codedEnd) << w;
    }
}

TEST(PackBits, DecoderCutsGroupsAtTheRowEnd) {
    const BYTE a = 1, b = 2, c = 3, d = 4, e = 5, x = 9;
    struct Case {
        const char* name;
        Bytes coded;
        Bytes row;
        size_t consumed;
    } cases[] = {
        {"literal past the end", {0x04, a, b, c, d, e, 0x7F}, {a, b, c}, 6},
        {"run past the end", {0x81, x, 0x7F}, {x, x, x}, 2},
        {"0x80 does nothing", {0x80, 0x80, 0x02, a, b, c}, {a, b, c}, 6},
        {"run then literal", {0xFF, x, 0x00, a}, {x, x, a}, 4},
    };
    for (const Case& t : cases) {
        CMemFile file(t.coded, "test.vtb");
        EXPECT_EQ(DecodeRows(file, 3, 1), std::vector<Bytes>{t.row}) << t.name;
        EXPECT_EQ(file.GetPosition(), t.consumed) << t.name;
    }
}

TEST(PackBits, RowsGoUpwardsFromTheTopRow) {
    // Two rows of width 5: a stride of 8 bytes; the second row is decoded 8 bytes lower.
    CMemFile file(Bytes{0xFC, 1, 0xFC, 2}, "test.vtb");
    std::vector<BYTE> plane(16, 0xEE);
    DecodePackBitsPlane(file, 5, 2, 1, plane.data() + 8, 100);
    EXPECT_EQ(plane, (Bytes{2, 2, 2, 2, 2, 0xEE, 0xEE, 0xEE, 1, 1, 1, 1, 1, 0xEE, 0xEE, 0xEE}));
}

TEST(PackBits, DataEndingBeforeTheRowsAreFullIsAnInvalidFile) {
    for (const Bytes& coded : {Bytes{}, Bytes{0x02, 1, 2}, Bytes{0x81}, Bytes{0x80, 0x80}}) {
        CMemFile file(coded, "test.vtb");
        ExpectInvalidFile([&] { DecodeRows(file, 3, 1); });
    }
    // The bytes are in the file but beyond the limit the caller gives.
    CMemFile file(Bytes{0x00, 1, 0x00, 2, 0x00, 3}, "test.vtb");
    ExpectInvalidFile([&] { DecodeRows(file, 3, 1, 5); });
}
