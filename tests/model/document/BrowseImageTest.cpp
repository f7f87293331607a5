// Image files chosen with Browse: the format by extension, the document's shared source for a
// file it already uses, and files that give no image.
#include "model/document/BrowseImage.h"

#include "model/document/DocTestUtil.h"
#include "model/element/ShapeElement.h"
#include "model/image/ImageSource.h"
#include "model/limits/DocLimits.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "platform/TempFolder.h"
#include "qel/imageio/QelImageIO.h"

#include "dib/DibTestUtil.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The prefix sets these files apart from other tests' files in the same temporary folder. The
// extension of the name stays last, as the format is chosen by it.
std::string TempFile(const std::string& name) {
    return GetPrivateTempPath("browse-" + name);
}

bool SaveImageFile(const std::string& path, LONG format, const BITMAPINFOHEADER* dib) {
    CQelImageInfoPack pack;
    pack.SetPath(path);
    pack.m_nFormat = format;
    // The pack's field is not const, though saving is meant to read the pixels and no more.
    pack.m_pDib = const_cast<BITMAPINFOHEADER*>(dib);
    const bool ok = SaveImage(&pack, nullptr) == QEL_OK;
    // The pixels belong to the caller, so the pack lets go of them before it is destroyed.
    pack.m_pDib = nullptr;
    return ok;
}

// Releases a source made with no reference.
struct SourceHolder {
    explicit SourceHolder(CImageSource* s) : source(s) {
        // A failed load gives null. The holder accepts it, so a test can check source itself.
        if (source)
            source->AddRef();
    }
    ~SourceHolder() {
        if (source)
            source->Release();
    }
    CImageSource* source;
};

} // namespace

// Case does not matter, and the extension is looked for in the last part of the path: "dir.png/a"
// has none, though its folder does.
TEST(BrowseImage, FormatByExtension) {
    const std::pair<const char*, LONG> cases[] = {
        {"a.bmp", QEL_FORMAT_BMP},        {"a.DIB", QEL_FORMAT_BMP},
        {"a.JPG", QEL_FORMAT_JPEG},       {"a.jpeg", QEL_FORMAT_JPEG},
        {"a.tif", QEL_FORMAT_TIFF},       {"a.tiff", QEL_FORMAT_TIFF},
        {"a.png", QEL_FORMAT_PNG},        {"a.gif", QEL_FORMAT_GIF},
        {"a.Ani", QEL_FORMAT_ANI},        {"a.jpe", QEL_FORMAT_NONE},
        {"dir.png/a", QEL_FORMAT_NONE},   {"a.", QEL_FORMAT_NONE},
        {"noextension", QEL_FORMAT_NONE},
    };
    for (const auto& [path, format] : cases)
        EXPECT_EQ(BrowseImageFormatOf(path), format) << path;
}

TEST(BrowseImage, LoadsA24BitFileAsAnOpaque32BitSourceKeyedByTheFile) {
    const std::string path = TempFile("rgb.bmp");
    // Each pixel differs by its column and row, so a picture read flipped or shifted gives other
    // values.
    DibPtr rgb = Image24(5, 3, [](int x, int y) { return DWORD(0x102030 + x + y * 16); });
    ASSERT_TRUE(SaveImageFile(path, QEL_FORMAT_BMP, rgb.get()));
    int64_t time = 0;
    uint32_t size = 0;
    ASSERT_TRUE(GetImageFileKey(path, time, size));
    EXPECT_EQ(size, fs::file_size(path));

    // With a null document there is no source to share, so the file is loaded.
    SourceHolder held(FindOrLoadFileImage(nullptr, path));
    auto* file = dynamic_cast<CFileImageSource*>(held.source);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsSameFile(time, size, path));
    const BITMAPINFOHEADER* image = file->GetImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->biBitCount, 32);
    EXPECT_EQ(image->biWidth, 5);
    // 0x102030 + 4 + 2 * 16 is 0x102054, and the 24-bit pixel gains a full alpha byte: 0xFF102054.
    EXPECT_EQ(GetPx(image, 4, 2), 0xFF102030u + 4 + 32);
    fs::remove(path);
}

TEST(BrowseImage, FilesThatGiveNoImageGiveNoSource) {
    const std::string jpeg = TempFile("photo.jpg");
    ASSERT_TRUE(SaveImageFile(jpeg, QEL_FORMAT_JPEG, Filled32(8, 8, 0xFF808080).get()));
    const std::string jpe = TempFile("photo.jpe");
    // The same bytes under an extension with no format: the name alone makes this one fail, as the
    // .jpg loads further down.
    fs::copy_file(jpeg, jpe, fs::copy_options::overwrite_existing);
    const std::string corrupt = TempFile("corrupt.png");
    // The signature is that of a PNG but no picture follows, so the failure comes from decoding
    // and not from the extension.
    std::ofstream(corrupt, std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
    const std::string empty = TempFile("empty.gif");
    std::ofstream(empty, std::ios::binary).flush();
    // A well-formed picture wider than a document may hold.
    const std::string wide = TempFile("wide.bmp");
    {
        // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes
        // 16.
        const uint32_t width = DocLimits::kMaxSide + 1, rowBytes = (width * 3 + 3) & ~3u;
        std::vector<char> bytes(54 + rowBytes, char(0x80));
        // Writes the low bytes of value with the lowest first, as BMP fields are stored: put(22,
        // 1, 4) gives 1, 0, 0, 0.
        auto put = [&bytes](size_t at, uint32_t value, int size) {
            for (int i = 0; i < size; ++i)
                bytes[at + i] = char((value >> (8 * i)) & 0xFF);
        };
        bytes[0] = 'B', bytes[1] = 'M';
        put(2, uint32_t(bytes.size()), 4);
        put(6, 0, 4);
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, width, 4);
        put(22, 1, 4);
        put(26, 1, 2);
        put(28, 24, 2);
        // The buffer was filled with 0x80 for the grey pixels, so the remaining header fields must
        // be cleared or the picture would not be well-formed.
        for (size_t at = 30; at < 54; ++at)
            bytes[at] = 0;
        std::ofstream(wide, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }

    // Each is named in a message; the good file says nothing.
    std::vector<std::string> messages, expected;
    SetMessageBoxHook([&messages](const std::string& text, UINT) {
        messages.push_back(text);
        return IDOK;
    });
    // The last file was never created. Five paths give five messages, in this order.
    for (const std::string& path : {jpe, corrupt, empty, wide, TempFile("missing.png")}) {
        EXPECT_EQ(FindOrLoadFileImage(nullptr, path), nullptr) << path;
        expected.push_back("Loading file " + path + " failed!");
    }
    SourceHolder good(FindOrLoadFileImage(nullptr, jpeg));
    // The hook refers to local vectors, so it is taken out before they go.
    SetMessageBoxHook({});
    EXPECT_NE(good.source, nullptr);
    EXPECT_EQ(messages, expected);
    for (const std::string& path : {jpeg, jpe, corrupt, empty, wide})
        fs::remove(path);
}

class BrowseImageDoc : public DocFixture {};

// A file the document already uses is shared, not loaded again: the document's source has no
// pixels, and that is what comes back.
TEST_F(BrowseImageDoc, AFileTheDocumentUsesSharesItsSource) {
    ASSERT_TRUE(doc.OnNewDocument());
    const std::string path = TempFile("shared.png");
    ASSERT_TRUE(SaveImageFile(path, QEL_FORMAT_PNG, Filled32(4, 4, 0xFF00FF00).get()));
    int64_t time = 0;
    uint32_t size = 0;
    ASSERT_TRUE(GetImageFileKey(path, time, size));
    // Made from the key alone, with no pixels set, so that a shared source can be told from a
    // loaded one.
    auto* shared = new CFileImageSource(time, size, path);
    doc.GetBackgroundElement()->m_FillPaint.SetImage(shared);

    EXPECT_EQ(FindOrLoadFileImage(&doc, path), shared);
    // Still without pixels: the source was found by its key and the file was not decoded into it.
    EXPECT_EQ(shared->GetImage(), nullptr);
    // Another time is another file.
    auto* stale = new CFileImageSource(time - 10, size, path);
    // Same path and size but a time 10 earlier, so the key no longer matches the file on disk.
    doc.GetBackgroundElement()->m_FillPaint.SetImage(stale);
    SourceHolder fresh(FindOrLoadFileImage(&doc, path));
    EXPECT_NE(fresh.source, stale);
    ASSERT_NE(fresh.source, nullptr);
    EXPECT_NE(fresh.source->GetImage(), nullptr);
    fs::remove(path);
}
