/*
 * Checks the ways a picture leaves the resource library: written to a file, decoded from that
 * file, decoded straight from the library's bytes, or wrapped in a source found by its number. The
 * fixture installs a small library that these functions reach through one shared pointer. Tests
 * that clear the pointer do so near their end, because every later call then finds no library. The
 * pixels of a source are compared with those that came by way of a temporary file, so both routes
 * must agree.
 */
#include "model/image/ResourceImages.h"
#include "common/TestPictures.h"
#include "dib/Compositing.h"
#include "dib/DibHelpers.h"
#include "model/image/ImagePacks.h"
#include "model/image/ResourceLibrary.h"
#include "platform/TempFolder.h"
#include "qel/imageio/QelImageIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A small picture in a file format of the image library.
std::vector<BYTE> EncodePicture(LONG format, int w, int h, BYTE blue) {
    // The callback gives red, green and blue. Blue is the same for the whole picture, so a
    // lossless format must give it back as byte 0 of any DIB pixel.
    return testpictures::EncodePicture(format, w, h, [blue](int x, int y) {
        return std::array<BYTE, 3>{BYTE(y * 10), BYTE(x * 10), blue};
    });
}

// A file that cannot be opened reads as an empty vector, the same as an empty file.
std::vector<BYTE> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), {});
}

bool Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// The picture as the resource's file gives it, in 32 bits.
std::vector<BYTE> ThroughAFile(const std::string& pack, int32_t number, const char* name) {
    // The name matters beyond its place in the folder: LoadImageFile picks the decoder by its
    // extension, so it has to suit the pack's format.
    const std::string path = GetImagePackTempPath(name);
    DibPtr image = ExtractResourceToFile(path, pack, number) ? LoadImageFile(path) : nullptr;
    // The converted copy is made before reset lets the old image go, so the source of the
    // conversion is still alive while it is read.
    if (image && image->biBitCount != 32)
        image.reset(ConvertTo32BitDib(image.get()));
    // An empty result cannot equal the bytes of a real image, so a failed reference load fails the
    // comparison.
    if (!image)
        return {};
    const BYTE* p = reinterpret_cast<const BYTE*>(image.get());
    return {p, p + GetDibTotalSize(image.get())};
}

// The bytes start at the header, so comparing two results compares size and depth as well as
// pixels.
std::vector<BYTE> DibBytes(const BITMAPINFOHEADER* dib) {
    const BYTE* p = reinterpret_cast<const BYTE*>(dib);
    return {p, p + GetDibTotalSize(dib)};
}

// Installs a library of a few resources for the test and removes it afterwards.
class ResourceImages : public ::testing::Test {
protected:
    // A failed assertion in SetUp keeps the test body from running without a library.
    void SetUp() override { ASSERT_TRUE(m_library.Installed()); }

    // Covers a BMP and a JPEG pack, a resource in a valid place that does not decode, and a good
    // picture under 195, a number that no pack holds.
    testpictures::CInstalledLibrary m_library{{
        {"BIN_PATTERN2", 326, EncodePicture(QEL_FORMAT_BMP, 8, 6, 200)},
        {"BIN_PATTERN1", 280, EncodePicture(QEL_FORMAT_JPEG, 16, 16, 40)},
        {"BIN_TEXTURES1", 201, {1, 2, 3, 4, 5}}, // not an image
        {"BIN_BACKGROUND", 195, EncodePicture(QEL_FORMAT_JPEG, 4, 4, 0)},
    }};
};

} // namespace

TEST_F(ResourceImages, ExtractWritesTheWholeResourceOrNothing) {
    const std::string path = GetPrivateTempPath("extract.bin");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(ExtractResourceToFile(path, "BIN_TEXTURES1", 201));
    EXPECT_EQ(ReadFile(path), (std::vector<BYTE>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(ExtractResourceToFile(path, "bin_textures1", 201)) << "types ignore case";

    // The file of the earlier successes must go first, or the check that a failure writes nothing
    // would find it.
    std::filesystem::remove(path);
    // First the right type with a wrong number, then the right number with a wrong type: both
    // parts of the key must match.
    EXPECT_FALSE(ExtractResourceToFile(path, "BIN_TEXTURES1", 202));
    EXPECT_FALSE(ExtractResourceToFile(path, "BIN_TEXTURES2", 201));
    EXPECT_FALSE(Exists(path)) << "a missing resource writes no file";
    EXPECT_FALSE(ExtractResourceToFile(GetPrivateTempFolder() + "/no/such/folder/x.jpg",
                                       "BIN_TEXTURES1", 201));

    SetResourceLibrary(nullptr);
    EXPECT_FALSE(ExtractResourceToFile(path, "BIN_TEXTURES1", 201));
    EXPECT_FALSE(Exists(path));
}

TEST_F(ResourceImages, LoadImageFileChoosesTheFormatByExtension) {
    // Both loops write these same bytes, so only the file name can decide whether the load
    // succeeds.
    const std::vector<BYTE> bmp = EncodePicture(QEL_FORMAT_BMP, 3, 2, 9);
    for (const char* name : {"a.bmp", "b.BmP", "c.x.bmp"}) {
        const std::string path = GetPrivateTempPath(name);
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before it is loaded.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bmp.data()), std::streamsize(bmp.size()));
        DibPtr image = LoadImageFile(path);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->biWidth, 3);
        EXPECT_EQ(image->biHeight, 2);
    }
    // The same bytes under any other extension, or none, are read as JPEG and fail.
    for (const char* name : {"d.jpg", "e", "f.bmp.jpg"}) {
        const std::string path = GetPrivateTempPath(name);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bmp.data()), std::streamsize(bmp.size()));
        EXPECT_FALSE(LoadImageFile(path)) << name;
    }
    EXPECT_FALSE(LoadImageFile(GetPrivateTempPath("missing.jpg")));
}

TEST_F(ResourceImages, CreateResImageSourceLoadsBmpAndJpegPacks) {
    CResImageSource* bmp = CreateResImageSource(326);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->GetKind(), CImageSource::kBuiltin);
    EXPECT_EQ(bmp->GetImageNumber(), 326);
    // The source comes without a reference; the AddRef and Release pair at the end of its checks
    // frees it.
    EXPECT_EQ(bmp->GetRefCount(), 0);
    ASSERT_TRUE(bmp->GetImage());
    EXPECT_EQ(bmp->GetImage()->biBitCount, 32);
    EXPECT_EQ(bmp->GetImage()->biWidth, 8);
    EXPECT_EQ(GetDibRow(bmp->GetImage(), 0)[0], 200) << "BMP is lossless";
    EXPECT_EQ(GetDibRow(bmp->GetImage(), 0)[3], 255);
    EXPECT_EQ(DibBytes(bmp->GetImage()), ThroughAFile("BIN_PATTERN2", 326, "pattern002.bmp"));
    bmp->AddRef();
    bmp->Release();

    CResImageSource* jpeg = CreateResImageSource(280);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->GetImage()->biWidth, 16);
    EXPECT_EQ(jpeg->GetImage()->biBitCount, 32);
    // JPEG does not keep exact colours, so the expected pixels come from decoding the same
    // resource through a file, not from the drawn values.
    EXPECT_EQ(DibBytes(jpeg->GetImage()), ThroughAFile("BIN_PATTERN1", 280, "pattern001.jpg"));
    jpeg->AddRef();
    jpeg->Release();
}

TEST_F(ResourceImages, CreateResImageSourceFailures) {
    // The fixture's library does hold a picture under 195, so the null result comes from the pack
    // ranges and not from a missing resource.
    EXPECT_EQ(CreateResImageSource(195), nullptr) << "no pack holds 195, whatever the library has";
    EXPECT_EQ(CreateResImageSource(203), nullptr);
    EXPECT_EQ(CreateResImageSource(281), nullptr) << "resource missing";
    EXPECT_EQ(CreateResImageSource(201), nullptr) << "not an image";
    SetResourceLibrary(nullptr);
    EXPECT_EQ(CreateResImageSource(326), nullptr) << "no library loaded";
}

// The expected path is in lower case, so names are folded to lower case before they join the
// folder.
TEST(ResourceImagesNames, TemporaryNamesDifferingInCaseAreOneFile) {
    EXPECT_EQ(GetImagePackTempPath("Texture001.jpg"), GetImagePackTempPath("texture001.jpg"));
    EXPECT_EQ(GetImagePackTempPath("texture001.jpg"), GetPrivateTempFolder() + "/texture001.jpg");
    EXPECT_NE(GetImagePackTempPath("texture001.jpg"), GetImagePackTempPath("texture002.jpg"));
}

TEST_F(ResourceImages, LoadResourceImageDecodesTheLibraryBytesWithoutAFile) {
    // Counts the folder's entries; the number is taken before the loads and again after them.
    const auto filesInTempFolder = [] {
        int n = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(GetPrivateTempFolder()))
            ++n;
        return n;
    };
    const int before = filesInTempFolder();

    DibPtr bmp = LoadResourceImage("BIN_PATTERN2", 326);
    ASSERT_TRUE(bmp) << "a BMP pack is read as BMP";
    EXPECT_EQ(bmp->biWidth, 8);
    EXPECT_EQ(bmp->biHeight, 6);
    DibPtr jpeg = LoadResourceImage("bin_pattern1", 280);
    ASSERT_TRUE(jpeg) << "pack names ignore case; other packs are JPEG";
    EXPECT_EQ(jpeg->biWidth, 16);
    // Unlike CreateResImageSource, this call takes the pack name as given and does not ask whether
    // the pack holds 195.
    EXPECT_TRUE(LoadResourceImage("BIN_BACKGROUND", 195)) << "whatever the library holds";

    EXPECT_FALSE(LoadResourceImage("BIN_PATTERN1", 281)) << "no such resource";
    EXPECT_FALSE(LoadResourceImage("BIN_TEXTURES1", 201)) << "not an image";
    EXPECT_EQ(filesInTempFolder(), before) << "nothing is written";
    SetResourceLibrary(nullptr);
    EXPECT_FALSE(LoadResourceImage("BIN_PATTERN2", 326)) << "no library loaded";
}
