/*
 * Fetches the bytes of built-in images from the loaded resource library and either writes them to
 * a file or decodes them in memory. Both loaders choose between BMP and JPEG by a file name
 * extension, never by looking at the data. CreateResImageSource joins the steps: number to pack
 * name, pack to decoded image, image to 32 bits, and pixels to a new source.
 */
#include "model/image/ResourceImages.h"

#include "dib/Compositing.h"
#include "model/image/ImagePacks.h"
#include "model/image/ResourceLibrary.h"
#include "platform/ReplacingFile.h"
#include "platform/TempFolder.h"
#include "qel/imageio/QelImageIO.h"

#include <algorithm>
#include <cctype>

namespace {

// The characters pass through unsigned char because tolower is undefined for negative values other
// than EOF.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

} // namespace

std::string GetImagePackTempPath(const std::string& fileName) {
    return GetPrivateTempPath(Lower(fileName));
}

bool ExtractResourceToFile(const std::string& path, const std::string& packName, int32_t number) {
    const CResourceLibrary* library = GetResourceLibrary();
    const BYTE* data = nullptr;
    size_t size = 0;
    if (path.empty() || !library || !library->Find(packName, number, data, size))
        return false;
    CReplacingFile file;
    return file.CreateBeside(path) && file.WriteAndCommit(data, size);
}

DibPtr LoadImageFile(const std::string& path) {
    CQelImageInfoPack pack;
    if (!pack.SetPath(path))
        return nullptr;
    const size_t dot = path.rfind('.');
    // "photo.bmp" gives "BMP"; a path without a dot gives an empty extension and is loaded as
    // JPEG.
    const std::string extension = dot == std::string::npos ? "" : Upper(path.substr(dot + 1));
    pack.m_nFormat = extension == "BMP" ? QEL_FORMAT_BMP : QEL_FORMAT_JPEG;
    DibPtr image;
    if (LoadImage(&pack, nullptr) == QEL_OK) {
        image.reset(pack.m_pDib);
        // The picture now belongs to the result, so the pack must forget it before DestroyAllDibs
        // frees what the pack still holds.
        pack.m_pDib = nullptr;
    }
    pack.DestroyAllDibs();
    return image;
}

DibPtr LoadResourceImage(const std::string& packName, int32_t number) {
    const CResourceLibrary* library = GetResourceLibrary();
    const BYTE* data = nullptr;
    size_t size = 0;
    if (!library || !library->Find(packName, number, data, size))
        return nullptr;
    const std::string fileName = Upper(GetImagePackFileName(Upper(packName)));
    // "BIN_PATTERN2" maps to "PATTERN002.BMP" and decodes as BMP. An unknown pack gives an empty
    // name; the size test then keeps size() - 4 from wrapping round, and JPEG is chosen.
    const bool bmp = fileName.size() > 4 && fileName.compare(fileName.size() - 4, 4, ".BMP") == 0;
    CQelImageInfoPack pack;
    pack.m_nFormat = bmp ? QEL_FORMAT_BMP : QEL_FORMAT_JPEG;
    DibPtr image;
    if (LoadImageFromMemory(&pack, data, size, nullptr) == QEL_OK) {
        image.reset(pack.m_pDib);
        pack.m_pDib = nullptr;
    }
    pack.DestroyAllDibs();
    return image;
}

CResImageSource* CreateResImageSource(int32_t number) {
    const std::string packName = GetImagePackName(number);
    if (packName.empty() || GetImagePackFileName(packName).empty())
        return nullptr;
    // Decoded from the library's bytes: a picture of the program's own never needs a file.
    DibPtr image = LoadResourceImage(packName, number);
    // The conversion reads the old image before reset frees it; a failed conversion leaves null,
    // which the next test catches.
    if (image && image->biBitCount != 32)
        image.reset(ConvertTo32BitDib(image.get()));
    if (!image)
        return nullptr;
    auto* source = new CResImageSource(number);
    // The source takes over the pixels and frees them in its destructor.
    source->SetImage(image.release());
    return source;
}
