// The pack, the file entry points and progress reporting.
#include "ImageTestUtil.h"

#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace ImageTest;

namespace {

class ProgressRecorder : public CQelImageIOProgress {
public:
    void SetRange(int lower, int upper) override { ranges.emplace_back(lower, upper); }
    void SetPos(int pos) override {
        // The progress test also reads GetProgress, so the base class has to see each position as
        // well.
        CQelImageIOProgress::SetPos(pos);
        positions.push_back(pos);
    }
    std::vector<std::pair<int, int>> ranges;
    std::vector<int> positions;
};

TEST(Pack, DestroyAllDibsFreesTheChainsImagesAndSkipsNulls) {
    CQelImageInfoPack pack;
    // release hands the image over, since DestroyAllDibs frees it; a DibPtr that still held it
    // would free it a second time.
    pack.m_pDib = MakeBgr(2, 2, Pattern).release();
    auto* b = new CQelSubImageBlock;
    b->m_pMask = MakeMask(2, 2, [](int, int) { return true; }).release();
    pack.m_pNext = b;
    auto* c = new CQelSubImageBlock; // holds nothing
    b->m_pNext = c;
    pack.DestroyAllDibs();
    EXPECT_EQ(pack.m_pDib, nullptr);
    // The blocks outlive the call, so b can still be read here. Only the images are gone, and
    // their pointers are null, which makes the second call harmless.
    EXPECT_EQ(b->m_pMask, nullptr);
    pack.DestroyAllDibs(); // again: nothing left to free
    // The destructor deletes the two blocks (the leak checker watches).
}

TEST(Pack, PathsThatDoNotFitAreRefusedNotCut) {
    CQelImageInfoPack pack;
    EXPECT_TRUE(pack.SetPath("/tmp/a.gif"));
    EXPECT_EQ(pack.GetPath(), "/tmp/a.gif");
    // A path of kPathSize characters leaves no room for the terminating zero; one character less,
    // tried below, is the longest that fits.
    EXPECT_FALSE(pack.SetPath(std::string(CQelImageInfoPack::kPathSize, 'x')));
    // A refusal empties the path, so neither the earlier /tmp/a.gif nor a shortened name can be
    // used by mistake.
    EXPECT_EQ(pack.GetPath(), "");
    EXPECT_TRUE(pack.SetPath(std::string(CQelImageInfoPack::kPathSize - 1, 'x')));
    // The explicit length keeps the zero inside the string. Stored as a C string, it would read
    // back as just "a".
    EXPECT_FALSE(pack.SetPath(std::string("a\0b", 3)));
    EXPECT_FALSE(pack.SetPath(""));
    // A path that fills the array to its last byte is still read within it.
    std::fill(std::begin(pack.m_szPath), std::end(pack.m_szPath), 'y');
    EXPECT_EQ(pack.GetPath().size(), CQelImageInfoPack::kPathSize);
}

TEST(ImageFiles, SaveAndLoadThroughFiles) {
    const std::string path = GetPrivateTempPath("roundtrip.png");
    const DibPtr image = MakeBgra(20, 10, Pattern);
    CQelImageInfoPack out;
    out.m_nFormat = QEL_FORMAT_PNG;
    ASSERT_TRUE(out.SetPath(path));
    out.m_pDib = image.get();
    ASSERT_EQ(SaveImage(&out, nullptr), QEL_OK);
    // The DibPtr still owns the image and the pack only borrowed it for the save, so the pack lets
    // go of it.
    out.m_pDib = nullptr;

    CQelImageInfoPack in;
    in.m_nFormat = QEL_FORMAT_PNG;
    ASSERT_TRUE(in.SetPath(path));
    ASSERT_EQ(LoadImage(&in, nullptr), QEL_OK);
    EXPECT_TRUE(SamePixels(in.m_pDib, image.get()));
    in.DestroyAllDibs();
}

// One pack goes through all the steps and keeps its fields from one to the next, so the order of
// the assignments decides which error each call meets.
TEST(ImageFiles, FailuresReportAndLeaveFilesAlone) {
    CQelImageInfoPack pack;
    EXPECT_EQ(LoadImage(nullptr, nullptr), QEL_E_INVALIDARG);
    EXPECT_EQ(SaveImage(nullptr, nullptr), QEL_E_INVALIDARG);
    pack.m_nFormat = QEL_FORMAT_BMP;
    EXPECT_EQ(LoadImage(&pack, nullptr), QEL_E_INVALIDARG); // no path
    ASSERT_TRUE(pack.SetPath(GetPrivateTempPath("missing.bmp")));
    EXPECT_EQ(LoadImage(&pack, nullptr), QEL_E_OPENFILE);
    EXPECT_TRUE(HoldsNoImages(pack));

    // A save that cannot encode never touches the file.
    const std::string path = GetPrivateTempPath("kept.gif");
    { std::ofstream(path, std::ios::binary) << "old"; }
    const DibPtr truecolour = MakeBgr(4, 4, Pattern);
    pack.m_nFormat = QEL_FORMAT_GIF;
    ASSERT_TRUE(pack.SetPath(path));
    pack.m_pDib = truecolour.get();
    // GIF stores palette indices and this image has 24 bits, so the save must fail before the
    // existing file is truncated.
    EXPECT_EQ(SaveImage(&pack, nullptr), QEL_E_INVALIDARG);
    EXPECT_EQ(ReadAll(path), (Bytes{'o', 'l', 'd'}));
    pack.m_nFormat = QEL_FORMAT_WMF; // read only
    EXPECT_EQ(SaveImage(&pack, nullptr), QEL_E_UNSUPPORTED);
    pack.m_nFormat = 5; // no such format
    EXPECT_EQ(SaveImage(&pack, nullptr), QEL_E_UNSUPPORTED);
    pack.m_pDib = nullptr;
    // The path still names kept.gif, which exists, so the unknown format alone explains this
    // result.
    EXPECT_EQ(LoadImage(&pack, nullptr), QEL_E_UNSUPPORTED);
    pack.m_nFormat = QEL_FORMAT_BMP;
    EXPECT_EQ(SaveImage(&pack, nullptr), QEL_E_INVALIDARG); // nothing to save
    // Checked again after three more refused saves to the same path.
    EXPECT_EQ(ReadAll(path), (Bytes{'o', 'l', 'd'}));

    // A folder where the file should be.
    ASSERT_TRUE(pack.SetPath(GetPrivateTempFolder()));
    pack.m_pDib = truecolour.get();
    // The image itself can be written as BMP, so this error comes from opening the path.
    EXPECT_EQ(SaveImage(&pack, nullptr), QEL_E_OPENFILE);
    pack.m_pDib = nullptr;
}

TEST(ImageFiles, ALoadReplacesWhatThePackHeld) {
    const std::vector<Bgra> two = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    GifFields gif;
    gif.globalPalette = two;
    GifFrameFields f;
    f.pixels = {1};
    gif.frames = {f, f, f};
    CQelImageInfoPack pack;
    ASSERT_EQ(LoadBytes(QEL_FORMAT_GIF, BuildGif(gif), pack), QEL_OK);
    EXPECT_EQ(BlockCount(pack), 3u);
    const DibPtr image = MakeBgr(3, 3, Pattern);
    // DestroyAllDibs is not called between the two loads: the second has to release the three GIF
    // frames itself and reset the fields they had set.
    ASSERT_EQ(LoadBytes(QEL_FORMAT_BMP, SaveOne(QEL_FORMAT_BMP, image.get()), pack), QEL_OK);
    EXPECT_EQ(BlockCount(pack), 1u);
    EXPECT_EQ(pack.m_nKind, 0);
    EXPECT_EQ(pack.m_dwDelay, 0u);
    pack.DestroyAllDibs();
}

TEST(Progress, RangeIsSetAndPositionsClimbToOneHundred) {
    const DibPtr truecolour = MakeBgr(64, 200, Pattern);
    const DibPtr indexed = MakeIndexed(64, 200, 8, {{1, 2, 3, 0}, {4, 5, 6, 0}},
                                       [](int x, int y) { return (x + y) & 1; });
    for (LONG format : {QEL_FORMAT_BMP, QEL_FORMAT_PNG, QEL_FORMAT_JPEG, QEL_FORMAT_TIFF,
                        QEL_FORMAT_GIF, QEL_FORMAT_ICO}) {
        SCOPED_TRACE(format);
        ProgressRecorder save;
        CQelImageInfoPack pack;
        pack.m_nFormat = format;
        // A GIF save needs a palette image; the other formats take the 24-bit one.
        pack.m_pDib = format == QEL_FORMAT_GIF ? indexed.get() : truecolour.get();
        Bytes file;
        ASSERT_EQ(SaveImageToMemory(&pack, file, &save), QEL_OK);
        // A load replaces what the pack holds, so the image borrowed from a DibPtr is taken out
        // first.
        pack.m_pDib = nullptr;
        ProgressRecorder load;
        ASSERT_EQ(LoadImageFromMemory(&pack, file.data(), file.size(), &load), QEL_OK);
        pack.DestroyAllDibs();
        for (const ProgressRecorder* r : {&save, &load}) {
            ASSERT_EQ(r->ranges.size(), 1u);
            EXPECT_EQ(r->ranges[0], std::make_pair(0, 100));
            ASSERT_GE(r->positions.size(), 3u); // rows report on the way
            EXPECT_EQ(r->positions.front(), 0);
            EXPECT_EQ(r->positions.back(), 100);
            // Equal neighbours pass, so a position may be reported twice; only a step backwards
            // fails.
            EXPECT_TRUE(std::is_sorted(r->positions.begin(), r->positions.end()));
        }
        EXPECT_EQ(load.GetProgress(), 100);
    }
}

TEST(Savers, SixteenBitAndBitFieldImagesAreWrittenAsTrueColour) {
    // A 5-6-5 DIB as the model could hold it: header, three masks, one row.
    const size_t size = 40 + 12 + 4;
    // 56 zeroed bytes: 40 of header, 12 of masks and 4 of pixels. Two 16-bit pixels end exactly on
    // the 4-byte row boundary, so there is no padding.
    DibPtr dib(reinterpret_cast<BITMAPINFOHEADER*>(new BYTE[size]()));
    *dib = BITMAPINFOHEADER{40, 2, 1, 1, 16, BI_BITFIELDS, 4, 0, 0, 0, 0};
    const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
    BYTE* block = reinterpret_cast<BYTE*>(dib.get());
    std::memcpy(block + 40, masks, sizeof(masks));
    // The masks lie between the header and the pixels, so the row starts at byte 52 and the helper
    // has to count them.
    BYTE* row = GetDibImageBits(dib.get());
    // Pixels are little-endian words: 00 F8 is 0xF800, all the red bits, and 1F 00 is 0x001F, all
    // the blue bits.
    row[0] = 0x00, row[1] = 0xF8; // red
    row[2] = 0x1F, row[3] = 0x00; // blue
    for (LONG format : {QEL_FORMAT_PNG, QEL_FORMAT_TIFF, QEL_FORMAT_BMP, QEL_FORMAT_ICO}) {
        SCOPED_TRACE(format);
        CQelImageInfoPack pack;
        ASSERT_EQ(LoadBytes(format, SaveOne(format, dib.get()), pack), QEL_OK);
        // A full five-bit channel, 31, must widen to 255; a plain shift left by 3 would give 248.
        EXPECT_EQ(PixelAt(pack.m_pDib, 0, 0), (Bgra{0, 0, 255, 255}));
        EXPECT_EQ(PixelAt(pack.m_pDib, 1, 0), (Bgra{255, 0, 0, 255}));
        pack.DestroyAllDibs();
    }
}

TEST(Savers, RejectMalformedImages) {
    DibPtr dib = MakeBgr(4, 4, Pattern);
    QELRESULT r = QEL_OK;
    dib->biHeight = -4; // top-down images are not this library's input
    SaveOne(QEL_FORMAT_PNG, dib.get(), nullptr, 0, &r);
    EXPECT_EQ(r, QEL_E_INVALIDARG);
    // Each field is put back before the next one is spoiled, so every refusal has a single cause.
    dib->biHeight = 4;
    dib->biBitCount = 7;
    SaveOne(QEL_FORMAT_BMP, dib.get(), nullptr, 0, &r);
    EXPECT_EQ(r, QEL_E_INVALIDARG);
    dib->biBitCount = 24;
    // RLE8 belongs to 8-bit images and contradicts the 24-bit depth.
    dib->biCompression = BI_RLE8;
    SaveOne(QEL_FORMAT_TIFF, dib.get(), nullptr, 0, &r);
    EXPECT_EQ(r, QEL_E_INVALIDARG);
}

} // namespace
