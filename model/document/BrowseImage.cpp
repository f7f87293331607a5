/*
 * Turns a picked image path into an image source, reusing the document's own where it has one.
 * FindOrLoadFileImage first takes the file's time and size, which together with the path form the
 * key for the lookup in the document. Only when that finds nothing is the file decoded, converted
 * to 32 bits and wrapped in a new source under the same key. A failure at any step ends as null
 * and one message.
 */
#include "model/document/BrowseImage.h"

#include "dib/Compositing.h"
#include "dib/DibHelpers.h"
#include "model/document/VantoraDoc.h"
#include "model/image/ImageSource.h"
#include "model/limits/DocLimits.h"
#include "platform/Hooks.h"
#include "qel/imageio/QelImageFormat.h"
#include "qel/imageio/QelImageProbe.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <limits>

namespace {

struct SExtension {
    const char* extension;
    LONG format;
};

constexpr SExtension kExtensions[] = {
    {"BMP", QEL_FORMAT_BMP},   {"DIB", QEL_FORMAT_BMP}, {"JPG", QEL_FORMAT_JPEG},
    {"JPEG", QEL_FORMAT_JPEG}, {"PCX", QEL_FORMAT_PCX}, {"PNG", QEL_FORMAT_PNG},
    {"TGA", QEL_FORMAT_TGA},   {"GIF", QEL_FORMAT_GIF}, {"TIF", QEL_FORMAT_TIFF},
    {"TIFF", QEL_FORMAT_TIFF}, {"PSD", QEL_FORMAT_PSD}, {"WMF", QEL_FORMAT_WMF},
    {"EMF", QEL_FORMAT_EMF},   {"ICO", QEL_FORMAT_ICO}, {"CUR", QEL_FORMAT_CUR},
    {"ANI", QEL_FORMAT_ANI},
};

} // namespace

LONG BrowseImageFormatOf(const std::string& path) {
    // The last dot counts, even one in a folder name: "a.b/c" yields "B/C", which matches no entry
    // and gives QEL_FORMAT_NONE.
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return QEL_FORMAT_NONE;
    std::string extension = path.substr(dot + 1);
    // The cast to unsigned char matters because toupper is undefined for negative values other
    // than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const SExtension& entry : kExtensions)
        if (extension == entry.extension)
            return entry.format;
    return QEL_FORMAT_NONE;
}

bool GetImageFileKey(const std::string& path, int64_t& fileTime, uint32_t& size) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file(path);
    if (!fs::is_regular_file(file, ec))
        return false;
    // The size has to fit the key's 32 bits, so 4294967295 bytes is the largest file accepted.
    const uintmax_t bytes = fs::file_size(file, ec);
    if (ec || bytes > std::numeric_limits<uint32_t>::max())
        return false;
    const fs::file_time_type written = fs::last_write_time(file, ec);
    if (ec)
        return false;
    // Converted to system time, as the file clock's epoch differs between platforms; fractions of
    // a second are dropped.
    const auto seconds = std::chrono::time_point_cast<std::chrono::seconds>(
        std::chrono::file_clock::to_sys(written));
    fileTime = seconds.time_since_epoch().count();
    size = static_cast<uint32_t>(bytes);
    return true;
}

CFileImageSource* LoadFileImageSource(const std::string& path, int64_t fileTime, uint32_t size) {
    const LONG format = BrowseImageFormatOf(path);
    if (format == QEL_FORMAT_NONE)
        return nullptr;
    CQelImageInfoPack pack;
    if (!pack.SetPath(path))
        return nullptr;
    pack.m_nFormat = format;
    // Only the first image is decoded, and nothing larger than a document may hold.
    SQelFirstImageLimits limits;
    limits.m_nMaxSide = DocLimits::kMaxSide;
    limits.m_nMaxBytes = uint64_t(DocLimits::kMaxPixels) * 4;
    if (LoadFirstImage(&pack, limits) != QEL_OK || !pack.m_pDib) {
        pack.DestroyAllDibs();
        return nullptr;
    }
    DibPtr image;
    if (pack.m_pDib->biBitCount == 32) {
        // The DIB changes owner without a copy. Clearing the pack's pointer keeps DestroyAllDibs
        // from freeing what image now holds.
        image.reset(pack.m_pDib);
        pack.m_pDib = nullptr;
    } else {
        image.reset(ConvertTo32BitDib(pack.m_pDib, pack.m_pMask));
    }
    pack.DestroyAllDibs();
    if (!image)
        return nullptr;
    auto* source = new CFileImageSource(fileTime, size, path);
    source->SetImage(image.release());
    return source;
}

void ReportImageLoadFailure(const std::string& path) {
    AfxMessageBox("Loading file " + path + " failed!", MB_OK);
}

CImageSource* FindOrLoadFileImage(const CVantoraDoc* doc, const std::string& path) {
    int64_t fileTime = 0;
    uint32_t size = 0;
    CImageSource* source = nullptr;
    if (GetImageFileKey(path, fileTime, size)) {
        // Without a document there is nothing to share, so the file is loaded anew.
        source = doc ? doc->FindFileImageSource(fileTime, size, path) : nullptr;
        if (!source)
            source = LoadFileImageSource(path, fileTime, size);
    }
    if (!source)
        ReportImageLoadFailure(path);
    return source;
}
