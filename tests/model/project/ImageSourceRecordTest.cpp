// Image-source records: their bytes, sharing through the store, built-in images with and
// without the packs, and records that cannot be read.
#include "model/project/ImageSourceRecord.h"
#include "ProjectTestUtil.h"
#include "common/TestPictures.h"
#include "model/image/ResourceLibrary.h"
#include "model/paint/RenderPaint.h"
#include "model/project/ImageSourceListStore.h"
#include "qel/imageio/QelImageIO.h"

namespace {

Bytes Record(const CImageSource& source) {
    CMemFile file;
    WriteImageSource(file, source);
    return file.Data();
}

// Spells out the file record by hand, so WriteImageSource is compared with a fixed layout and not
// with itself: kind 3, size, time, a 16-bit path length, the path, then the pad. The caller
// decides on the pad, which also allows a record that lacks the one its odd path calls for.
Bytes FileRecord(uint32_t size, uint64_t time, const std::string& path, bool pad) {
    Bytes out;
    AppendLE32(out, 3);
    AppendLE32(out, size);
    // The 64-bit time goes out low half first, so 0x0102030405060708 becomes the bytes 08 07 06 05
    // 04 03 02 01.
    AppendLE32(out, uint32_t(time));
    AppendLE32(out, uint32_t(time >> 32));
    out.push_back(BYTE(path.size()));
    out.push_back(BYTE(path.size() >> 8));
    AppendText(out, path.c_str());
    if (pad)
        out.push_back(0);
    return out;
}

// Installs a resource library holding one built-in pattern (326) for the test.
class ImageSourceRecordPacks : public ::testing::Test {
protected:
    // A failed installation stops the test here; otherwise it would show up later as built-in 326
    // having no pixels.
    void SetUp() override { ASSERT_TRUE(m_library.Installed()); }

    testpictures::CInstalledLibrary m_library{
        {{"BIN_PATTERN2", 326, testpictures::Picture(QEL_FORMAT_BMP, 4, 3, 0, 0, 0)}}};
};

} // namespace

TEST(ImageSourceRecord, BytesOfEachKind) {
    CResImageSource builtin(326);
    CResImageSource pair(-2, 70000);
    // The source takes time before size, while FileRecord takes size before time. "a/b.png" has 7
    // bytes and needs a pad byte; "c.jpg!" has 6 and gets none.
    CFileImageSource odd(0x0102030405060708, 0x1234, "a/b.png");
    CFileImageSource even(1, 2, "c.jpg!");
    Bytes expected;
    AppendLE32(expected, 1);
    AppendLE32(expected, 326);
    EXPECT_EQ(Record(builtin), expected);
    expected.clear();
    AppendLE32(expected, 2);
    AppendLE32(expected, uint32_t(-2));
    AppendLE32(expected, 70000);
    EXPECT_EQ(Record(pair), expected);
    EXPECT_EQ(Record(odd), FileRecord(0x1234, 0x0102030405060708, "a/b.png", true));
    EXPECT_EQ(Record(even), FileRecord(2, 1, "c.jpg!", false));
}

TEST_F(ImageSourceRecordPacks, RecordsNamingOneImageShareOneSource) {
    Bytes bytes;
    // Against the first record, the second differs only in the case of its path, the third only in
    // time and the fourth only in size; the fifth is identical.
    for (const Bytes& r : {FileRecord(10, 5, "x.png", true), FileRecord(10, 5, "X.png", true),
                           FileRecord(10, 6, "x.png", true), FileRecord(11, 5, "x.png", true),
                           FileRecord(10, 5, "x.png", true)})
        bytes.insert(bytes.end(), r.begin(), r.end());
    // One argument makes a single-number source and two make a pair. 326 and the pair (1, 2) each
    // occur twice, and (1, 3) differs from that pair only in its second number.
    const CResImageSource builtins[] = {CResImageSource(326),  CResImageSource(326),
                                        CResImageSource(280),  CResImageSource(1, 2),
                                        CResImageSource(1, 3), CResImageSource(1, 2)};
    for (const CResImageSource& s : builtins) {
        const Bytes r = Record(s);
        bytes.insert(bytes.end(), r.begin(), r.end());
    }

    // The 5 file records and 6 built-in ones lie back to back with nothing between them, so each
    // read has to stop exactly where the next record starts, pad byte included. A slip in one
    // would garble those after it and miss the final position check.
    CMemFile file(bytes, "test.vtb");
    CImageSourceList store;
    std::vector<CImageSource*> read;
    for (int i = 0; i < 11; ++i)
        read.push_back(ReadImageSource(file, store));
    EXPECT_EQ(file.GetPosition(), bytes.size());

    // Files: case, time and size all count; the last record is the first file again.
    EXPECT_EQ(read[4], read[0]);
    EXPECT_NE(read[1], read[0]);
    EXPECT_NE(read[2], read[0]);
    EXPECT_NE(read[3], read[0]);
    EXPECT_EQ(read[0]->GetImage(), nullptr) << "a file source has no pixels before the table";
    EXPECT_EQ(static_cast<CFileImageSource*>(read[1])->GetPath(), "X.png");
    // Built-in 326 comes from the packs; 280 has no resource and stays without pixels.
    EXPECT_EQ(read[6], read[5]);
    // This has to stop the test on null, because the next check dereferences the image.
    ASSERT_NE(read[5]->GetImage(), nullptr);
    EXPECT_EQ(read[5]->GetImage()->biBitCount, 32);
    EXPECT_EQ(read[7]->GetKind(), CImageSource::kBuiltin);
    EXPECT_EQ(static_cast<CResImageSource*>(read[7])->GetImageNumber(), 280);
    EXPECT_EQ(read[7]->GetImage(), nullptr);
    // Pairs.
    EXPECT_EQ(read[10], read[8]);
    EXPECT_NE(read[9], read[8]);
    EXPECT_EQ(static_cast<CResImageSource*>(read[9])->GetSecond(), 3);

    // One reference each, held by the store.
    EXPECT_EQ(store.size(), 8u);
    for (CImageSource* s : store)
        EXPECT_EQ(s->GetRefCount(), 1);
}

TEST(ImageSourceRecord, PadByteIsSkippedUnread) {
    // The record ends the file without its pad byte: the path is whole, so the read succeeds.
    Bytes bytes = FileRecord(1, 2, "abc", false);
    CMemFile file(bytes, "test.vtb");
    CImageSourceList store;
    CImageSource* source = ReadImageSource(file, store);
    ASSERT_TRUE(source);
    EXPECT_EQ(static_cast<CFileImageSource*>(source)->GetPath(), "abc");
}

TEST(ImageSourceRecord, UnreadableRecordsAreInvalidFiles) {
    // The kinds written by this format are 1, 2 and 3, so 4 and 0 lie just outside on either side.
    // The record of kind 4 has more bytes after its kind, so it is not refused merely for being
    // short.
    Bytes unknown;
    AppendLE32(unknown, 4);
    AppendLE32(unknown, 0);
    Bytes zero;
    AppendLE32(zero, 0);
    for (const Bytes& bytes : {unknown, zero})
        ExpectInvalidFile([&] {
            CMemFile file(bytes, "test.vtb");
            CImageSourceList store;
            ReadImageSource(file, store);
        });
    // Every cut of a record before its path's end.
    const Bytes full = FileRecord(7, 8, "image.png", true);
    // The full record takes 4 + 4 + 8 + 2 + 9 + 1 = 28 bytes, so n runs from 0 to 26. A cut at 27
    // would lose only the pad byte and still read, which is why the loop stops one short.
    for (size_t n = 0; n + 1 < full.size(); ++n) {
        SCOPED_TRACE(n);
        ExpectInvalidFile([&] {
            CMemFile file(Bytes(full.begin(), full.begin() + n), "test.vtb");
            CImageSourceList store;
            ReadImageSource(file, store);
        });
    }
}

TEST(ImageSourceListStore, PaintRecordsShareTheSourcesTheyName) {
    // Two image fills and a pattern on one image file, written and read through the store.
    CImageSource* file = new CFileImageSource(99, 1000, "/pics/sky.png");
    // All three paints refer to the same source object. Saving writes a record for each of them,
    // and loading has to fold those records back into one source.
    RenderPaint paints[3];
    paints[0].m_nKind = paints[1].m_nKind = RenderPaint::kImage;
    paints[0].SetImage(file);
    paints[1].SetImage(file);
    paints[2].m_nKind = RenderPaint::kPattern;
    paints[2].SetPattern(file);
    CImageSourceListStore writeStore;
    CMemFile out;
    for (const RenderPaint& p : paints)
        p.Save(out, writeStore);

    CMemFile in(out.Detach(), "test.vtb");
    RenderPaint back[3];
    {
        // The store is shared by the three loads, which is how the second and third records find
        // the source made by the first. It must go out of scope before the reference count is
        // checked, so that just the one reference of each paint remains.
        CImageSourceListStore readStore;
        for (RenderPaint& p : back)
            p.Load(in, readStore);
        EXPECT_EQ(readStore.GetList().size(), 1u);
    }
    ASSERT_NE(back[0].GetImage(), nullptr);
    EXPECT_EQ(back[1].GetImage(), back[0].GetImage());
    EXPECT_EQ(back[2].GetPattern(), back[0].GetImage());
    EXPECT_EQ(back[0].GetImage()->GetRefCount(), 3) << "the emptied store let its reference go";
    EXPECT_TRUE(
        static_cast<CFileImageSource*>(back[0].GetImage())->IsSameFile(99, 1000, "/pics/sky.png"));
}
