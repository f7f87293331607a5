/*
 * Looks up a path's extension in a fixed table to find the library format and the option word to
 * load it with.
 */
#include "animation/import/ImportFormats.h"

#include "animation/export/ExportPaths.h"
#include "qel/imageio/QelImageFormat.h"

namespace {

struct SImportEntry {
    const char* extension;
    SImportFormat format;
};

// Extensions must be upper case to match UpperExtensionOf. PSD sets its option to 0 explicitly,
// which differs from BMP, where setsOption stays false and no option is written.
constexpr SImportEntry kImportFormats[] = {
    {"BMP", {QEL_FORMAT_BMP}},          {"DIB", {QEL_FORMAT_BMP}},
    {"JPG", {QEL_FORMAT_JPEG}},         {"JPEG", {QEL_FORMAT_JPEG}},
    {"PCX", {QEL_FORMAT_PCX}},          {"PNG", {QEL_FORMAT_PNG}},
    {"TGA", {QEL_FORMAT_TGA}},          {"TIF", {QEL_FORMAT_TIFF}},
    {"TIFF", {QEL_FORMAT_TIFF}},        {"PSD", {QEL_FORMAT_PSD, true, 0}},
    {"WMF", {QEL_FORMAT_WMF}},          {"EMF", {QEL_FORMAT_EMF}},
    {"ICO", {QEL_FORMAT_ICO, true, 3}}, {"CUR", {QEL_FORMAT_CUR, true, 3}},
    {"ANI", {QEL_FORMAT_ANI, true, 3}}, {"GIF", {QEL_FORMAT_GIF, true, 3}},
};

} // namespace

SImportFormat ImportFormatOf(const std::string& path) {
    const std::string extension = UpperExtensionOf(path);
    for (const SImportEntry& entry : kImportFormats)
        if (extension == entry.extension)
            return entry.format;
    return {};
}
