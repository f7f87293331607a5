// The image table: its layout, shared image files read back with their pixels, and tables that
// lie about their counts and positions.
#include "model/project/ImageTable.h"
#include "ProjectTestUtil.h"
#include "model/project/BitmapChunk.h"
#include "model/project/ImageSourceRecord.h"

#include <memory>

namespace {

using Progress = std::vector<std::pair<size_t, size_t>>;

// Time and size are derived from the dimensions, so images of different shape get different file
// keys: 40 x 3 gives time 1040 and size 120. A width of 0 makes a source without pixels, and the
// path length seeds the picture.
CFileImageSource* NewFile(const std::string& path, int w, int h) {
    auto* source = new CFileImageSource(1000 + w, uint32_t(w * h), path);
    if (w > 0)
        source->SetImage(MakeTestImage(w, h, uint32_t(path.size())).release());
    return source;
}

// A container in the shape of both formats: 8 bytes of magic and version, the table offset at
// 8, then the objects (here bare image-source records with their count), then the table.
Bytes WriteContainer(const std::vector<CImageSource*>& objects, const CImageSourceList& table,
                     Progress* progress = nullptr) {
    CMemFile file;
    file.Write("VTB#3002", 8);
    // Placeholder for the table offset at byte 8; WriteImageTable fills it in once the position is
    // known. The object count therefore sits at byte 12.
    WriteLE<int32_t>(file, 0);
    WriteLE<int32_t>(file, int32_t(objects.size()));
    for (CImageSource* source : objects)
        WriteImageSource(file, *source);
    WriteImageTable(file, table, [&](size_t done, size_t total) {
        if (progress)
            progress->emplace_back(done, total);
    });
    return file.Data();
}

// What a reader of the container ends with: the objects' sources, each referenced as an object
// holds it, and the store after the table.
struct ReadBack {
    std::vector<CImageSource*> objects;
    CImageSourceList store;
    Progress progress;

    // Gives back the references taken in ReadObjects. This body runs before the members are
    // destroyed, so the store drops its own references afterwards.
    ~ReadBack() {
        for (CImageSource* source : objects)
            source->Release();
    }

    // Must run before ReadTable, which replaces what the store holds. The reference added for each
    // object keeps its source alive when the store lets go of it, and a source named twice is
    // counted twice.
    void ReadObjects(CFile& file) {
        file.Seek(12, CFile::begin);
        for (int32_t n = ReadLE<int32_t>(file); n > 0; --n) {
            objects.push_back(ReadImageSource(file, store));
            objects.back()->AddRef();
        }
    }

    void ReadTable(CFile& file) {
        // The offset is read from byte 8 and passed on as a signed value, so a stored 0xFFFFFFFF
        // reaches ReadImageTable as -1.
        file.Seek(8, CFile::begin);
        ReadImageTable(file, ReadLE<int32_t>(file), store,
                       [&](size_t done, size_t total) { progress.emplace_back(done, total); });
    }
};

// The kind is checked before the static cast, and null or another kind gives null, so a wrong
// source fails an assertion instead of being misread as a file source.
CFileImageSource* AsFile(CImageSource* source) {
    return source && source->GetKind() == CImageSource::kFile
               ? static_cast<CFileImageSource*>(source)
               : nullptr;
}

// Two objects on image file A, one on B; the table holds A and B.
class ImageTableShared : public ::testing::Test {
protected:
    void SetUp() override {
        a = NewFile("/img/a.png", 40, 3);
        b = NewFile("/img/bb.png", 200, 2);
        table.AddUnique(a);
        table.AddUnique(b);
        // Three object records name two files, while the table gets one entry per file. The
        // progress calls are recorded for comparison with those made on reading.
        bytes = WriteContainer({a, b, a}, table, &written);
        tableAt = GetLE32(bytes, 8);
    }

    CFileImageSource* a = nullptr;
    CFileImageSource* b = nullptr;
    CImageSourceList table;
    Bytes bytes;
    size_t tableAt = 0;
    Progress written;
};

} // namespace

TEST(ImageTable, WithoutImageFilesTheTableIsOneZero) {
    CImageSourceList none;
    const Bytes bytes = WriteContainer({}, none);
    // 8 bytes of magic and version, 4 of table offset, 4 of object count and 4 of entry count make
    // 20, and the table starts at 16.
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(GetLE32(bytes, 8), 16u);
    EXPECT_EQ(GetLE32(bytes, 16), 0u);
}

TEST(ImageTable, EntriesAreTheImageFilesWithPixels) {
    CImageSourceList list;
    CFileImageSource* first = NewFile("first.png", 3, 2);
    // This source has pixels but is not a file, and the next one is a file without pixels. Both
    // must be left out, so the four sources give two entries.
    auto* builtin = new CResImageSource(326);
    builtin->SetImage(MakeTestImage(2, 2, 1).release());
    CFileImageSource* empty = NewFile("empty.png", 0, 0);
    CFileImageSource* last = NewFile("last.png", 5, 1);
    for (CImageSource* s : std::initializer_list<CImageSource*>{first, builtin, empty, last})
        list.AddUnique(s);
    const Bytes bytes = WriteContainer({}, list);

    const size_t t = GetLE32(bytes, 8);
    EXPECT_EQ(GetLE32(bytes, t), 2u);
    const size_t e0 = GetLE32(bytes, t + 4), e1 = GetLE32(bytes, t + 8);
    // The entry count and two offsets take 4 + 4 + 4 = 12 bytes, and the first entry follows at
    // once.
    EXPECT_EQ(e0, t + 12);
    CMemFile file(bytes, "test.vtb");
    CImageSourceList store;
    // An entry is an image-source record with a bitmap chunk directly behind it, so the chunk is
    // read from wherever the record ends. After the last entry the file must be used up.
    for (auto [at, expected] : {std::pair<size_t, CFileImageSource*>{e0, first}, {e1, last}}) {
        file.Seek(LONGLONG(at), CFile::begin);
        CFileImageSource* read = AsFile(ReadImageSource(file, store));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetPath(), expected->GetPath());
        DibPtr image = ReadBitmapChunk(file);
        EXPECT_TRUE(SamePixels(image.get(), expected->GetImage()));
    }
    EXPECT_EQ(file.GetPosition(), bytes.size());
}

TEST_F(ImageTableShared, ImageFilesReadBackOnceWithTheirPixels) {
    EXPECT_EQ(written, (Progress{{1, 2}, {2, 2}}));
    CMemFile file(bytes, "test.vtb");
    ReadBack back;
    back.ReadObjects(file);
    ASSERT_EQ(back.objects.size(), 3u);
    EXPECT_EQ(back.objects[2], back.objects[0]) << "two objects on one file share its source";
    EXPECT_EQ(back.objects[0]->GetImage(), nullptr);

    back.ReadTable(file);
    EXPECT_EQ(back.progress, (Progress{{1, 2}, {2, 2}}));
    ASSERT_EQ(back.store.size(), 2u);
    auto it = back.store.begin();
    for (CFileImageSource* original : {a, b}) {
        CFileImageSource* entry = AsFile(*it++);
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->IsSameFile(original->GetFileTime(), original->GetFileSize(),
                                      original->GetPath()));
        EXPECT_TRUE(SamePixels(entry->GetImage(), original->GetImage()));
        EXPECT_EQ(entry->GetRefCount(), 1);
    }
    // The objects kept their sources, the table's entries are the store's own; each object's
    // source finds its pixels by file key.
    EXPECT_EQ(back.objects[0]->GetRefCount(), 2);
    for (CImageSource* object : back.objects) {
        CFileImageSource* key = AsFile(object);
        CFileImageSource* entry =
            back.store.FindFile(key->GetFileTime(), key->GetFileSize(), key->GetPath());
        ASSERT_TRUE(entry);
        EXPECT_NE(entry, object);
    }
}

TEST_F(ImageTableShared, ACountBelowOneReadsNothing) {
    // uint32_t(-3) has the same bits as the signed -3, so the count must be taken as signed; as an
    // unsigned number it would look like a huge table.
    for (uint32_t count : {0u, uint32_t(-3)}) {
        Bytes copy = bytes;
        PutLE32(copy, tableAt, count);
        CMemFile file(copy, "test.vtb");
        ReadBack back;
        back.ReadObjects(file);
        back.ReadTable(file);
        EXPECT_EQ(back.store.size(), 2u) << "the store is left as the objects made it";
        EXPECT_TRUE(back.progress.empty());
    }
}

TEST_F(ImageTableShared, ReaderPassesOverPixels) {
    CMemFile file(bytes, "test.vtb");
    CImageSourceList store;
    // The reader is driven step by step: a source, then its bitmap either skipped or read, then
    // the next source. Skipping has to leave it ready for the second entry, whose pixels are then
    // compared, and a third source is refused because the count is 2.
    CImageTableReader reader(file, LONGLONG(tableAt));
    ASSERT_EQ(reader.GetCount(), 2u);
    CImageSource* first = reader.ReadSource(store);
    reader.SkipBitmap();
    CImageSource* second = reader.ReadSource(store);
    EXPECT_EQ(AsFile(first)->GetPath(), "/img/a.png");
    EXPECT_EQ(AsFile(second)->GetPath(), "/img/bb.png");
    EXPECT_TRUE(SamePixels(reader.ReadBitmap().get(), b->GetImage()));
    ExpectInvalidFile([&] { reader.ReadSource(store); });
}

TEST_F(ImageTableShared, LyingTablesAreInvalidFilesAndEmptyTheStore) {
    const size_t e0 = GetLE32(bytes, tableAt + 4), e1 = GetLE32(bytes, tableAt + 8);
    // The terms are kind, size, time, path length and the 10 path bytes; that length is even, so
    // no pad byte comes before the chunk.
    const size_t bmp0 = e0 + 4 + 4 + 8 + 2 + 10; // the record of "/img/a.png" takes 28 bytes
    ASSERT_EQ(std::string(bytes.begin() + bmp0, bytes.begin() + bmp0 + 4), "Bmp#");
    const uint32_t length = uint32_t(bytes.size());
    // Each case overwrites one 32-bit value of a good container. For the count beyond the bytes
    // left, (length - tableAt - 4) / 4 is how many offsets fit after the count, and adding 1 asks
    // for one too many. e0 + 30 falls 2 bytes into the first entry's chunk, past its 28-byte
    // record.
    struct Case {
        const char* name;
        size_t at;
        uint32_t value;
    } cases[] = {
        {"table offset negative", 8, uint32_t(-1)},
        {"table offset at the end", 8, length},
        {"count cut short", 8, length - 2},
        {"count beyond the file", tableAt, 0x7FFFFFFF},
        {"count beyond the bytes left", tableAt, (length - uint32_t(tableAt) - 4) / 4 + 1},
        {"entry offset negative", tableAt + 4, uint32_t(-8)},
        {"entry offset at the end", tableAt + 8, length},
        {"entries overlapping", tableAt + 8, uint32_t(e0)},
        {"entry inside the one before", tableAt + 8, uint32_t(e0 + 30)},
        {"entries out of order", tableAt + 4, uint32_t(e1)},
        {"entry of an unknown kind", e0, 9},
        {"entry without its chunk", bmp0, 0x23706D43},
        {"chunk of width 0", bmp0 + 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy per case keeps each file down to a single lie. The objects lie before the
        // table and stay intact, so ReadObjects succeeds and the failure has to come from
        // ReadTable.
        Bytes copy = bytes;
        PutLE32(copy, c.at, c.value);
        CMemFile file(copy, "test.vtb");
        ReadBack back;
        back.ReadObjects(file);
        ExpectInvalidFile([&] { back.ReadTable(file); });
        EXPECT_TRUE(back.store.empty());
        EXPECT_EQ(back.objects[0]->GetRefCount(), 2) << "the objects keep their sources";
    }
}

TEST_F(ImageTableShared, EveryTruncationOfTheTableIsAnInvalidFile) {
    // The cuts start at the table itself, so the objects can still be read in full. At n = tableAt
    // the stored offset points exactly at the end of the file; the last cut lacks a single byte.
    for (size_t n = tableAt; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        CMemFile file(Bytes(bytes.begin(), bytes.begin() + n), "test.vtb");
        ReadBack back;
        back.ReadObjects(file);
        ExpectInvalidFile([&] { back.ReadTable(file); });
        EXPECT_TRUE(back.store.empty());
    }
}
