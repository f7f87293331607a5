// Export of the whole animation as one animated GIF: every frame flattened with the banner
// background, one global palette, equal neighbours merged, each frame reduced to what changes,
// and the file written as the frames come, with every pass on the status bar. The frames are
// rendered again for each pass, so only a few are held at once whatever the frame count.
#pragma once

#include "platform/WinTypes.h"

#include <string>

class CAnimation;
class CObjItem;

// Writes the container's frames (drawn over the background item, which may be null) to the
// path, whose extension must be "GIF" in any case. The disposal method chosen for each frame is
// written into the frame. FALSE for another extension, when a frame cannot be rendered or mapped
// or the file cannot be written (what was at the path then stays); the progress display is
// ended in every case.
BOOL SaveAnimationAsGif(CAnimation& animation, CObjItem* background, const std::string& path);
