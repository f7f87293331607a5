/*
 * Tells the editor whether an element or picture stays within the project reader's limits,
 * returning an empty string when it does and a message when it does not.
 */
#include "model/edit/EditLimits.h"

#include "model/element/ElementBase.h"
#include "model/project/ElementChunkIO.h"
#include "model/project/ProjectReadStore.h"
#include "model/project/ReadLimits.h"
#include "platform/File.h"
#include "platform/FileException.h"

namespace {

const char kTooLarge[] = "The object is too large: it would not fit in a banner project.";

} // namespace

std::string CheckRenderLimit(const CElementBase& element) {
    // The reader's own test, so that whatever the editor makes opens again.
    CMemFile file;
    // The file and the store stay empty; they are there because the reader's test takes them.
    CProjectReadStore store;
    try {
        CElementChunkIO::CheckRenderExtent(file, element, store);
    } catch (const CFileException&) {
        // The reader reports an excess by throwing; here that becomes a message, while other kinds
        // of exception pass through.
        return kTooLarge;
    }
    return {};
}

std::string CheckPictureLimit(int64_t width, int64_t height) {
    const double w = double(width), h = double(height);
    // Sizes exactly at a limit pass, as does zero; negative sides are refused. The area is tested
    // as well, since two allowed sides can still make too many pixels.
    if (w < 0 || h < 0 || w > ReadLimits::kMaxRenderSide || h > ReadLimits::kMaxRenderSide ||
        w * h > ReadLimits::kMaxRenderPixels)
        return kTooLarge;
    return {};
}
