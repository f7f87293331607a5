// The "Bmp#" chunk: exact bytes, round trips of 32-bit images with alpha, and chunks that lie.
#include "model/project/BitmapChunk.h"
#include "ProjectTestUtil.h"

namespace {

// Takes images through the chunk writer into memory and back through the reader, and feeds the
// reader chunks built by hand. WriteChunk and ReadChunk wrap the two directions, while Chunk joins
// a header with chosen length, width and height to raw coded bytes, so a test can state the exact
// layout or make the header disagree with its data. Good chunks must give back the same pixels and
// leave the file position right behind the chunk. Bad ones must end in the invalid-file error and
// never in a partial image.
Bytes WriteChunk(const BITMAPINFOHEADER* image) {
    CMemFile file;
    WriteBitmapChunk(file, image);
    return file.Data();
}

DibPtr ReadChunk(const Bytes& bytes) {
    CMemFile file(bytes, "test.vtb");
    return ReadBitmapChunk(file);
}

// A chunk header with the given length, width and height, followed by the coded bytes.
Bytes Chunk(int32_t length, int32_t width, int32_t height, const Bytes& coded = {}) {
    Bytes out;
    AppendText(out, "Bmp#");
    AppendLE32(out, uint32_t(length));
    AppendLE32(out, uint32_t(width));
    AppendLE32(out, uint32_t(height));
    out.insert(out.end(), coded.begin(), coded.end());
    return out;
}

} // namespace

// The length field counts what follows it: 4 bytes of width, 4 of height and 8 coded bytes make
// 16, and the tag and the length itself bring the total to 24. Each plane is coded as a 0, meaning
// one literal byte, and then that byte. The planes run red, green, blue, alpha, while the pixel in
// memory starts with blue.
TEST(BitmapChunk, OnePixelIsTwentyFourBytes) {
    DibPtr dib(CreateDibImage(1, 1, 32, 0));
    BYTE* p = GetDibImageBits(dib.get());
    p[0] = 0xB0, p[1] = 0x60, p[2] = 0x20, p[3] = 0x80; // blue, green, red, alpha
    EXPECT_EQ(WriteChunk(dib.get()), Chunk(16, 1, 1, {0, 0x20, 0, 0x60, 0, 0xB0, 0, 0x80}));
}

TEST(BitmapChunk, NoImageWritesNothing) {
    EXPECT_TRUE(WriteChunk(nullptr).empty());
}

TEST(BitmapChunk, ImagesWithAlphaRoundTrip) {
    // The widths sit around the limit of 128 bytes to a run: 128 fits in one run, 129 needs a
    // second, and 300 and 1031 need several.
    for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {128, 3}, {129, 4}, {300, 7}, {1031, 2}}) {
        DibPtr image = MakeTestImage(w, h, uint32_t(w * 31 + h));
        Bytes bytes = WriteChunk(image.get());
        EXPECT_EQ(GetLE32(bytes, 4), bytes.size() - 8) << w;
        // Bytes of a following chunk, so a reader that takes too much or too little shows in the
        // position checked below.
        AppendText(bytes, "Next");
        CMemFile file(bytes, "test.vtb");
        DibPtr back = ReadBitmapChunk(file);
        EXPECT_TRUE(SamePixels(image.get(), back.get())) << w << "x" << h;
        EXPECT_EQ(back->biCompression, DWORD(BI_RGB));
        EXPECT_EQ(file.GetPosition(), bytes.size() - 4) << w;
    }
}

TEST(BitmapChunk, OtherFormatsAreWrittenAsFourPlanes) {
    DibPtr rgb(CreateDibImage(2, 1, 24, 0));
    BYTE* p = GetDibImageBits(rgb.get());
    // Two pixels of three bytes each. They come back as four bytes each, with alpha 255 filled in
    // since the source has none.
    p[0] = 1, p[1] = 2, p[2] = 3, p[3] = 4, p[4] = 5, p[5] = 6;
    DibPtr back = ReadChunk(WriteChunk(rgb.get()));
    ASSERT_TRUE(back);
    const BYTE* q = GetDibImageBits(back.get());
    EXPECT_EQ(Bytes(q, q + 8), (Bytes{1, 2, 3, 255, 4, 5, 6, 255}));
}

TEST(BitmapChunk, LengthFieldSetsTheEnd) {
    // Coded data of 8 bytes, but the length says 4 more: the reader ends where the length says.
    Bytes bytes = Chunk(20, 1, 1, {0, 1, 0, 2, 0, 3, 0, 4, 0xAA, 0xBB, 0xCC, 0xDD});
    AppendText(bytes, "tail");
    CMemFile file(bytes, "test.vtb");
    DibPtr dib = ReadBitmapChunk(file);
    ASSERT_TRUE(dib);
    // 8 bytes of tag and length plus the 20 that the length states; the "tail" text stays unread.
    EXPECT_EQ(file.GetPosition(), 28u);
    const BYTE* p = GetDibImageBits(dib.get());
    EXPECT_EQ(Bytes(p, p + 4), (Bytes{3, 2, 1, 4}));
}

TEST(BitmapChunk, LyingChunksAreInvalidFiles) {
    const Bytes pixel = {0, 1, 0, 2, 0, 3, 0, 4};
    Bytes wrongTag = Chunk(16, 1, 1, pixel);
    wrongTag[3] = ' ';
    // Several cases rest on the shortest possible coding, two bytes for a run of 128. A row of
    // 16384 pixels takes 128 runs or 256 bytes for each plane, so the case with too many pixels
    // has all its data and fails on size alone. A row of 129 takes two runs, so four planes need
    // 16 bytes and 15 are refused. In the last case 0x80 codes nothing, and the alpha plane never
    // gets its byte.
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"wrong tag", wrongTag},
        {"width 0", Chunk(16, 0, 1, pixel)},
        {"negative width", Chunk(16, -1, 1, pixel)},
        {"height 0", Chunk(16, 1, 0, pixel)},
        {"negative height", Chunk(16, 1, -5, pixel)},
        {"width too large", Chunk(16, kMaxBitmapSide + 1, 1, pixel)},
        {"height too large", Chunk(16, 1, 0x7FFFFFFF, pixel)},
        {"length below width and height", Chunk(7, 1, 1, pixel)},
        {"negative length", Chunk(-16, 1, 1, pixel)},
        {"length past the end of the file", Chunk(17, 1, 1, pixel)},
        // 30000 x 30000 needs 8 x 30000 x 235 coded bytes at least: refused before allocating.
        {"length too short for the size", Chunk(16, 30000, 30000, pixel)},
        // Every row coded, but more pixels than a picture may have.
        {"too many pixels", Chunk(8 + 4 * 4097 * 256, 16384, 4097, Bytes(4 * 4097 * 256, 0x81))},
        {"length one run short", Chunk(15 + 8, 129, 1, Bytes(15, 0x81))},
        {"coded data ends early", Chunk(16, 1, 1, {0, 1, 0, 2, 0, 3, 0x80, 0x80})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectInvalidFile([&] { ReadChunk(c.bytes); });
    }
}

TEST(BitmapChunk, EveryTruncationIsAnInvalidFile) {
    DibPtr image = MakeTestImage(140, 3, 5);
    const Bytes bytes = WriteChunk(image.get());
    // Cuts the chunk at every length from 0 to one byte short, so the end falls in the tag, in
    // each header field and inside the coded rows.
    for (size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        ExpectInvalidFile([&] { ReadChunk(Bytes(bytes.begin(), bytes.begin() + n)); });
    }
}

TEST(BitmapChunk, SkipChecksTheHeaderOnly) {
    // Twelve bytes of 0x80 code no pixel, so reading this chunk would fail. Skipping it works,
    // because only the header and the length are looked at.
    Bytes bytes = Chunk(20, 1, 1, Bytes(12, 0x80));
    AppendText(bytes, "tail");
    CMemFile file(bytes, "test.vtb");
    SkipBitmapChunk(file);
    EXPECT_EQ(file.GetPosition(), 28u);
    ExpectInvalidFile([&] {
        // The length says 21 but only 20 bytes follow it: 8 of width and height and 12 of data.
        CMemFile past(Chunk(21, 1, 1, Bytes(12, 0)), "test.vtb");
        SkipBitmapChunk(past);
    });
}
