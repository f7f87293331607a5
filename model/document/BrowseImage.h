// Image files chosen with a Browse button of the image fill page and of the bevel and texture
// bar: the format by the file's extension, and the image source that the document already
// shares for that file or a new one loaded from it.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <string>

class CFileImageSource;
class CImageSource;
class CVantoraDoc;

// The image library's format code of the path's extension (any case): BMP, DIB, JPG, JPEG, PCX,
// PNG, TGA, GIF, TIF, TIFF, PSD, WMF, EMF, ICO, CUR, ANI; 0 for any other or none.
LONG BrowseImageFormatOf(const std::string& path);

// The file's last-modification time (seconds since 1970) and size; false when the file cannot
// be read or is larger than 4 GiB.
bool GetImageFileKey(const std::string& path, int64_t& fileTime, uint32_t& size);

// A new file image source (no reference counted yet) holding the file's first image in 32 bits
// (alpha from the mask where the file gives one), keyed by time, size and path; null when the
// extension names no format, the image is larger than a document may hold, the load fails or
// gives no colour image.
CFileImageSource* LoadFileImageSource(const std::string& path, int64_t fileTime, uint32_t size);

// "Loading file <path> failed!" in a message box: what every pick of a picture file that cannot
// be read says.
void ReportImageLoadFailure(const std::string& path);

// The document's own source of that file (same time, size and path) when it has one, else a
// new source loaded from it; null, after ReportImageLoadFailure, when the file cannot be read
// or loaded.
CImageSource* FindOrLoadFileImage(const CVantoraDoc* doc, const std::string& path);
