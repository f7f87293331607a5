// The header probe and the first-image load: the probe agrees with what a load gives for every
// sample file, stored depths as the files declare them, sizes beyond the limits refused before
// any decoding, animations cut to their first image.
#include "ImageTestUtil.h"
#include "SampleFiles.h"

#include "common/NamedPipe.h"
#include "platform/TempFolder.h"
#include "qel/imageio/QelImageProbe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace ImageTest;

namespace {

// The stream is a temporary destroyed at the end of that statement, so the bytes are flushed and
// the file closed before the path is returned. A caller can open it at once.
std::string WriteTemp(const std::string& name, const Bytes& bytes) {
    const std::string path = GetPrivateTempPath(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// Gives equal blue, green and red, so a 24-bit image built from it carries no colour. Pixel (7, 3)
// is 49 + 39 = 88, the highest value in an 8 x 4 image, so nothing wraps at that size.
Bgra Grey(int x, int y) {
    const BYTE v = BYTE((x * 7 + y * 13) & 0xFF);
    return {v, v, v, 255};
}

// A BMP whose header claims the size and depth but holds no pixels.
Bytes HeaderOnlyBmp(LONG width, LONG height, WORD bits) {
    BmpFields f;
    f.width = width;
    f.height = height;
    f.bits = bits;
    return BuildBmp(f);
}

} // namespace

// Runs each sample through the header probe, the full load, the first-image load and the file
// probe, and holds the results against each other. A new sample is covered by adding it to
// MakeSampleFiles.
TEST(ImageProbe, AgreesWithTheLoadForEverySample) {
    for (const SampleFile& file : MakeSampleFiles()) {
        SCOPED_TRACE(file.name);
        SQelImageHeader header;
        ASSERT_EQ(ProbeImageHeader(file.bytes.data(), file.bytes.size(), file.format, header),
                  QEL_OK);
        ASSERT_TRUE(header.m_bSizeKnown);
        CQelImageInfoPack full;
        ASSERT_EQ(LoadBytes(file.format, file.bytes, full), QEL_OK);
        // The probe must report the size of the first image as decoded. A container's overall
        // size, such as a GIF's screen, would fail here when the first frame is smaller.
        EXPECT_EQ(header.m_nWidth, full.m_pDib->biWidth);
        EXPECT_EQ(header.m_nHeight, full.m_pDib->biHeight);
        EXPECT_GT(header.m_nBitCount, 0);

        // The first-image load gives the load's first image, and only that one.
        CQelImageInfoPack first;
        // The format is an input to the load and has to be set first. LoadBytes does the same for
        // the full pack.
        first.m_nFormat = file.format;
        ASSERT_EQ(LoadFirstImageFromMemory(&first, file.bytes.data(), file.bytes.size(), {}),
                  QEL_OK);
        EXPECT_EQ(first.m_pNext, nullptr);
        EXPECT_TRUE(SamePixels(first.m_pDib, full.m_pDib));

        // A file probes as its bytes do.
        SQelImageHeader fromFile;
        // The sample's name doubles as the temporary file's name, so it must be usable as one.
        EXPECT_EQ(ProbeImageFile(WriteTemp(file.name, file.bytes), file.format, fromFile), QEL_OK);
        EXPECT_EQ(fromFile.m_nWidth, header.m_nWidth);
        EXPECT_EQ(fromFile.m_nBitCount, header.m_nBitCount);
        // Both packs are released on each pass, after the last comparison that reads their images.
        full.DestroyAllDibs();
        first.DestroyAllDibs();
    }
}

TEST(ImageProbe, StoredDepths) {
    const std::vector<Bgra> two = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    // The first two channels run in opposite directions, so all 256 entries differ and the table
    // is not a grey ramp.
    std::vector<Bgra> many(256);
    for (int i = 0; i < 256; ++i)
        many[size_t(i)] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
    DibPtr bgr = MakeBgr(8, 4, Pattern);
    DibPtr bgra = MakeBgra(8, 4, Pattern);
    // The indices reach 7 * 16 + 3 = 115 at most, well inside the 256-entry palette.
    DibPtr grey = MakeIndexed(8, 4, 8, many, [](int x, int y) { return x * 16 + y; });
    DibPtr mono = MakeIndexed(8, 4, 1, two, [](int x, int) { return x & 1; });
    GifFields gif;
    gif.width = 3, gif.height = 2;
    // With 256 entries the table needs 8 bits, which is the depth expected of the GIF case below.
    gif.globalPalette = many;
    gif.frames = {{0, 0, 3, 2, {}, false, false, 0, 0, 0, 0, {1, 2, 3, 4, 5, 6}}};

    const struct {
        const char* name;
        LONG format;
        Bytes bytes;
        int bits;
    } cases[] = {
        {"24-bit JPEG", QEL_FORMAT_JPEG, SaveOne(QEL_FORMAT_JPEG, bgr.get()), 24},
        {"8-bit grey JPEG", QEL_FORMAT_JPEG, SaveOne(QEL_FORMAT_JPEG, MakeBgr(8, 4, Grey).get()),
         0},
        {"16-bit BMP", QEL_FORMAT_BMP, HeaderOnlyBmp(8, 4, 16), 16},
        {"1-bit BMP", QEL_FORMAT_BMP, SaveOne(QEL_FORMAT_BMP, mono.get()), 1},
        {"8-bit GIF", QEL_FORMAT_GIF, BuildGif(gif), 8},
        {"RGBA PNG", QEL_FORMAT_PNG, SaveOne(QEL_FORMAT_PNG, bgra.get()), 32},
        {"8-bit TIFF", QEL_FORMAT_TIFF, SaveOne(QEL_FORMAT_TIFF, grey.get()), 8},
        {"RGB PCX", QEL_FORMAT_PCX, SaveOne(QEL_FORMAT_PCX, bgr.get()), 24},
    };
    for (const auto& c : cases) {
        SQelImageHeader header;
        ASSERT_EQ(ProbeImageHeader(c.bytes.data(), c.bytes.size(), c.format, header), QEL_OK)
            << c.name;
        // Zero in the table marks the grey JPEG, where either one channel (8) or three (24) is
        // accepted. The other cases must match their depth exactly.
        if (c.bits)
            EXPECT_EQ(header.m_nBitCount, c.bits) << c.name;
        else
            EXPECT_TRUE(header.m_nBitCount == 8 || header.m_nBitCount == 24) << c.name;
    }
}

// The probe has to describe an image that the loader then refuses. At 32 bits a pixel, 30000 x
// 30000 needs 3.6 billion bytes, while the file holds little more than its header.
TEST(ImageProbe, HugeHeaderShowsItsSizeAndIsNeverDecoded) {
    const Bytes huge = HeaderOnlyBmp(30000, 30000, 24);
    SQelImageHeader header;
    ASSERT_EQ(ProbeImageHeader(huge.data(), huge.size(), QEL_FORMAT_BMP, header), QEL_OK);
    EXPECT_EQ(header.m_nWidth, 30000);
    EXPECT_EQ(header.m_nHeight, 30000);
    EXPECT_EQ(header.m_nBitCount, 24);
    CQelImageInfoPack pack;
    pack.m_nFormat = QEL_FORMAT_BMP;
    EXPECT_EQ(LoadFirstImageFromMemory(&pack, huge.data(), huge.size(), {}), QEL_E_TOOLARGE);
    // A refused load leaves no image behind, which is also why the pack can be reused below
    // without being released.
    EXPECT_EQ(pack.m_pDib, nullptr);

    // The limits are the caller's: 4097 a side, or 64 MB of 32-bit pixels, is too much; 4096 is
    // not refused for its size (it fails on the missing pixels instead).
    const Bytes wide = HeaderOnlyBmp(4097, 1, 24);
    // A single row of 4097 pixels is just 16388 bytes at 32 bits, so it is the side limit that
    // refuses this one.
    EXPECT_EQ(LoadFirstImageFromMemory(&pack, wide.data(), wide.size(), {}), QEL_E_TOOLARGE);
    // 4096 x 4096 x 4 is exactly 64 MB, so this pins both limits as inclusive. The load still
    // fails, hence the check for any result but the size error.
    const Bytes fits = HeaderOnlyBmp(4096, 4096, 24);
    EXPECT_NE(LoadFirstImageFromMemory(&pack, fits.data(), fits.size(), {}), QEL_E_TOOLARGE);
    SQelFirstImageLimits small;
    // A 40 x 40 image at 24 bits has rows of 120 bytes, 4800 bytes of pixels in all. The file is
    // therefore longer than 4096 bytes before its 6400 bytes of 32-bit pixels are counted.
    small.m_nMaxBytes = 4096;
    const Bytes sample = SaveOne(QEL_FORMAT_BMP, MakeBgr(40, 40, Pattern).get());
    EXPECT_EQ(LoadFirstImageFromMemory(&pack, sample.data(), sample.size(), small), QEL_E_TOOLARGE)
        << "the file itself passes the limit";
}

TEST(ImageProbe, TruncatedAndForeignData) {
    const Bytes png = SaveOne(QEL_FORMAT_PNG, MakeBgra(16, 16, Pattern).get());
    SQelImageHeader header;
    // Cut after the header: the probe still reads the size, the load fails.
    const Bytes cut(png.begin(), png.begin() + 40);
    ASSERT_EQ(ProbeImageHeader(cut.data(), cut.size(), QEL_FORMAT_PNG, header), QEL_OK);
    EXPECT_EQ(header.m_nWidth, 16);
    CQelImageInfoPack pack;
    pack.m_nFormat = QEL_FORMAT_PNG;
    EXPECT_NE(LoadFirstImageFromMemory(&pack, cut.data(), cut.size(), {}), QEL_OK);
    EXPECT_EQ(pack.m_pDib, nullptr);

    // Each cut falls before the size is complete: no data, half the signature, the signature and a
    // chunk length, and the width without the height. At zero the vector is empty, and the probe
    // must still answer with an error.
    for (size_t n : {0, 4, 12, 20}) {
        const Bytes stub(png.begin(), png.begin() + long(n));
        EXPECT_EQ(ProbeImageHeader(stub.data(), stub.size(), QEL_FORMAT_PNG, header),
                  QEL_E_BADFORMAT)
            << n;
    }
    // Three kinds of failure keep their own codes: data that does not match the named format, a
    // format number that is not known, and a file that cannot be opened.
    EXPECT_EQ(ProbeImageHeader(png.data(), png.size(), QEL_FORMAT_JPEG, header), QEL_E_BADFORMAT);
    EXPECT_EQ(ProbeImageHeader(png.data(), png.size(), 99, header), QEL_E_UNSUPPORTED);
    EXPECT_EQ(ProbeImageFile(GetPrivateTempPath("missing.png"), QEL_FORMAT_PNG, header),
              QEL_E_OPENFILE);
}

// Opening a named pipe for reading normally blocks until a writer appears, so the right error code
// is not enough. The probe must also come back without help from another party.
TEST(ImageProbe, APipeAFolderOrADeviceIsRefusedAtOnce) {
    const CNamedPipe pipe(GetPrivateTempPath("pipe.png"));
    ASSERT_TRUE(pipe.IsMade());
    for (const std::string& path :
         {pipe.Path().string(), GetPrivateTempFolder(), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        SQelImageHeader header;
        // Starts as success, so a callback that did not run would fail the check on the result
        // below.
        QELRESULT probed = QEL_OK;
        EXPECT_TRUE(
            pipe.FinishesAlone([&] { probed = ProbeImageFile(path, QEL_FORMAT_PNG, header); }));
        EXPECT_EQ(probed, QEL_E_OPENFILE);
    }
}

TEST(ImageProbe, GifFramesAfterTheFirstAreNotDecoded) {
    GifFields gif;
    gif.width = 4, gif.height = 3;
    // Four colours need a 2-bit table, which is the depth the probe must report.
    gif.globalPalette = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
    // The first frame covers 2 x 2 of the 4 x 3 screen, so its size cannot be confused with the
    // screen's. Each frame is filled with its own index, 1, 2 or 3, which shows whose pixels were
    // decoded.
    gif.frames = {{0, 0, 2, 2, {}, false, true, 0, 10, 0, 0, {1, 1, 1, 1}},
                  {1, 1, 3, 2, {}, false, true, 0, 10, 0, 0, {2, 2, 2, 2, 2, 2}},
                  {0, 0, 4, 3, {}, false, true, 0, 10, 0, 0, std::vector<int>(12, 3)}};
    const Bytes whole = BuildGif(gif);
    SQelImageHeader header;
    ASSERT_EQ(ProbeImageHeader(whole.data(), whole.size(), QEL_FORMAT_GIF, header), QEL_OK);
    EXPECT_EQ(header.m_nWidth, 2) << "the first frame's size";
    EXPECT_EQ(header.m_nHeight, 2);
    EXPECT_EQ(header.m_nBitCount, 2);
    // Cut inside the last frame, the file no longer loads whole; its first image still does.
    const Bytes cut(whole.begin(), whole.end() - 4);
    CQelImageInfoPack pack;
    pack.m_nFormat = QEL_FORMAT_GIF;
    // The full load must fail on the cut file, which proves that the damage is real and that the
    // first-image load succeeds by stopping early.
    EXPECT_EQ(LoadImageFromMemory(&pack, cut.data(), cut.size(), nullptr), QEL_E_BADFORMAT);
    for (const Bytes& bytes : {whole, cut}) {
        ASSERT_EQ(LoadFirstImageFromMemory(&pack, bytes.data(), bytes.size(), {}), QEL_OK);
        EXPECT_EQ(BlockCount(pack), 1u);
        EXPECT_EQ(pack.m_nFrameCount, 1);
        EXPECT_EQ(pack.m_pDib->biWidth, 2);
        EXPECT_EQ(IndexAt(pack.m_pDib, 1, 1), 1);
        pack.DestroyAllDibs();
    }
}

namespace {

// A TIFF of two pages of 8-bit grey: 2 x 1 of grey 16, then 3 x 2 of grey 200. The first
// directory links to the second, or to nextOffset where one is given.
Bytes TwoPageTiff(int64_t nextOffset = -1) {
    // A directory of nine entries takes 2 + 9 * 12 + 4 = 114 bytes. The first spans 8 to 122 and
    // the second 130 to 244, so both end before the pixels at 250. Adding entries means moving
    // these offsets.
    constexpr uint32_t kFirst = 8, kSecond = 130, kPixels = 250;
    const auto directory = [](Bytes& b, uint32_t width, uint32_t height, uint32_t strip,
                              uint32_t next) {
        // Each row is tag, type and value, in the ascending tag order TIFF asks for. Type 3 is a
        // 16-bit value and type 4 a 32-bit one. Writing both with Put32 works because a short
        // value sits in the first bytes of its field, which is where little-endian order puts it.
        const uint32_t entries[][3] = {{256, 4, width}, {257, 4, height}, {258, 3, 8},
                                       {259, 3, 1},     {262, 3, 1},      {273, 4, strip},
                                       {277, 3, 1},     {278, 4, height}, {279, 4, width * height}};
        Put16(b, static_cast<uint32_t>(std::size(entries)));
        for (const auto& e : entries) {
            Put16(b, e[0]);
            Put16(b, e[1]);
            Put32(b, 1);
            Put32(b, e[2]);
        }
        Put32(b, next);
    };
    Bytes b{'I', 'I', 42, 0};
    Put32(b, kFirst);
    // A negative nextOffset selects the real second page. Any other value is written as it is, so
    // 8 makes the directory link to itself.
    directory(b, 2, 1, kPixels, nextOffset >= 0 ? static_cast<uint32_t>(nextOffset) : kSecond);
    // Zeros fill the gap so that the second directory lands exactly at kSecond. The later resize
    // does the same for the pixels.
    b.resize(kSecond, 0);
    directory(b, 3, 2, kPixels + 2, 0);
    b.resize(kPixels, 0);
    b.insert(b.end(), {16, 16});
    b.insert(b.end(), 6, 200);
    return b;
}

} // namespace

// The first page must load the same way whether its link is good, out of range, circular or
// pointing at pixel bytes. A loader that followed the chain before returning could fail or loop on
// the last three.
TEST(ImageProbe, ATiffGivesItsFirstPageWhereverItsChainLeads) {
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"to the second page", TwoPageTiff()},
        {"past the end", TwoPageTiff(0x7FFFFF00)},
        {"back to itself", TwoPageTiff(8)},
        {"into the pixels", TwoPageTiff(250)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQelImageInfoPack pack;
        pack.m_nFormat = QEL_FORMAT_TIFF;
        ASSERT_EQ(LoadFirstImageFromMemory(&pack, c.file.data(), c.file.size(), {}), QEL_OK);
        EXPECT_EQ(BlockCount(pack), 1u);
        EXPECT_EQ(pack.m_pDib->biWidth, 2);
        EXPECT_EQ(pack.m_pDib->biHeight, 1);
        // Grey 16 belongs to the first page. The second would give 200.
        EXPECT_EQ(PixelAt(pack.m_pDib, 1, 0), (Bgra{16, 16, 16, 255}));
        pack.DestroyAllDibs();
    }
}

TEST(ImageProbe, WalksOverFillBytesEndWithinTheReadBudget) {
    // A JPEG whose frame header follows a run of fill bytes: found after a short run, not after
    // one longer than the probe's reads allow.
    const auto jpeg = [](size_t fill) {
        Bytes b = {0xFF, 0xD8};
        b.insert(b.end(), fill, 0xFF);
        // A baseline frame header: length 17, 8 bits a sample, height 7 before width 9, and three
        // components. The depth expected below is 8 * 3 = 24.
        const Bytes frame = {0xFF, 0xC0, 0x00, 0x11, 8, 0x00, 0x07, 0x00, 0x09, 3};
        b.insert(b.end(), frame.begin(), frame.end());
        // The declared length still needs nine bytes for the three components. Twelve zeros cover
        // them, so the segment is not cut short.
        b.resize(b.size() + 12, 0);
        return b;
    };
    SQelImageHeader header;
    const Bytes shortRun = jpeg(1000);
    ASSERT_EQ(ProbeImageHeader(shortRun.data(), shortRun.size(), QEL_FORMAT_JPEG, header), QEL_OK);
    EXPECT_EQ(header.m_nWidth, 9);
    EXPECT_EQ(header.m_nHeight, 7);
    EXPECT_EQ(header.m_nBitCount, 24);
    // Three megabytes of fill put the same valid frame header out of the probe's reach. It must
    // give up with a format error and not scan on to the end.
    const Bytes longRun = jpeg(size_t(3) << 20);
    EXPECT_EQ(ProbeImageHeader(longRun.data(), longRun.size(), QEL_FORMAT_JPEG, header),
              QEL_E_BADFORMAT);
}
