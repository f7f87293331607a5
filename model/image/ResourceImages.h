// Built-in images from the resource library: extraction of a resource to a file, loading of
// such a file through the image library, and new image sources of built-in images.
#pragma once

#include "dib/DibHelpers.h"
#include "model/image/ImageSource.h"

#include <string>

// The path of a pack's temporary file in the process's private temporary folder. Names that
// differ only in case ("texture001.jpg", "Texture001.jpg") give the same path.
std::string GetImagePackTempPath(const std::string& fileName);

// Writes the resource (type = pack name, id = image number) of the loaded resource library to a
// new file at path, replacing any file there; false, with no new file left behind and what was
// at the path as it was, when there is no library or no such resource, or the file cannot be
// written.
bool ExtractResourceToFile(const std::string& path, const std::string& packName, int32_t number);

// The first image of the file, loaded as BMP when the upper-cased text after the last "." is
// "BMP" and as JPEG otherwise; null when it cannot be loaded.
DibPtr LoadImageFile(const std::string& path);

// The first image of the resource (type = pack name, id = image number) of the loaded resource
// library, decoded from the library's bytes without any file: as BMP for a pack whose images are
// BMP files, else as JPEG. Null when there is no library or no such resource, or it does not
// decode.
DibPtr LoadResourceImage(const std::string& packName, int32_t number);

// Said when a built-in image asked for cannot be made; nothing is changed then.
inline constexpr char kBuiltinImageFailedText[] = "The built-in picture cannot be loaded.";

// A new source (no reference counted yet) of the built-in image with its 32-bit pixels, decoded
// from the library's bytes as LoadResourceImage does (no file is written); null when no pack
// holds the number or the image cannot be loaded or converted.
CResImageSource* CreateResImageSource(int32_t number);
