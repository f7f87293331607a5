// Export of the whole animation as one animated GIF: every frame flattened with the banner
// background, one global palette, equal neighbours merged, each frame reduced to what changes,
// and the chain written by the image I/O library, with every phase on the status bar.
#pragma once

#include "platform/WinTypes.h"

#include <string>

class CAnimation;
class CObjItem;
class CQelImageInfoPack;
struct CQelGifExportData;

// Writes the container's frames (drawn over the background item, which may be null) to the
// path, whose extension must be "GIF" in any case. The disposal method chosen for each frame is
// written into the frame. FALSE for another extension, when building fails or the file cannot
// be written; the progress display is ended in every case.
BOOL SaveAnimationAsGif(CAnimation& animation, CObjItem* background, const std::string& path);

// Fills the pack (logical screen, transparent index, the block chain holding the palette
// images) and the record (animation, loop count, palette size). FALSE, nothing handed to the
// pack, when a frame cannot be rendered or mapped to the palette.
BOOL BuildGifAnimation(CAnimation& animation, CObjItem* background, CQelImageInfoPack& pack,
                       CQelGifExportData& record);
