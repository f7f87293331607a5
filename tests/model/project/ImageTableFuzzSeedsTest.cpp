// Seeds of the image-table fuzz target: containers with a table at the end, valid and broken.
#include "ProjectTestUtil.h"
#include "fuzz/FuzzSeed.h"
#include "model/project/ImageTable.h"

namespace {

// There are no objects, so the table starts at byte 12, right after the magic, the version and the
// offset field. The zero written there is a placeholder that WriteImageTable replaces with the
// table's position.
Bytes Container(const CImageSourceList& table) {
    CMemFile file;
    file.Write("VTB#3002", 8);
    WriteLE<int32_t>(file, 0);
    WriteImageTable(file, table);
    return file.Data();
}

CFileImageSource* NewFileWithImage(const std::string& path, DibPtr image) {
    auto* source = new CFileImageSource(77, 1234, path);
    // release() gives up the smart pointer's ownership, leaving the source to own the image.
    source->SetImage(image.release());
    return source;
}

} // namespace

TEST(ImageTableFuzzSeeds, WriteSeeds) {
    CImageSourceList none;
    EXPECT_TRUE(WriteFuzzSeed("image_table", "empty", Container(none)));

    CImageSourceList one;
    one.AddUnique(NewFileWithImage("odd.png", MakeTestImage(1, 1, 1)));
    EXPECT_TRUE(WriteFuzzSeed("image_table", "one-pixel", Container(one)));

    CImageSourceList two;
    two.AddUnique(NewFileWithImage("/pictures/even.jpg", MakeTestImage(13, 4, 2)));
    two.AddUnique(NewFileWithImage("runs.bmp", MakeTestImage(140, 2, 3)));
    // The bytes are kept because they serve two seeds: the whole container, and its first half,
    // whose table offset still describes the full length.
    const Bytes bytes = Container(two);
    EXPECT_TRUE(WriteFuzzSeed("image_table", "two-entries", bytes));
    EXPECT_TRUE(WriteFuzzSeed("image_table", "truncated",
                              Bytes(bytes.begin(), bytes.begin() + bytes.size() / 2)));
}
