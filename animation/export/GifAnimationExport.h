// Export of the whole animation as one animated GIF: every frame flattened with the banner
// background, one global palette, equal neighbours merged, each frame reduced to what changes,
// and the file written as the frames come, with every pass on the status bar. The frames are
// rendered again for each pass, so only a few are held at once whatever the frame count.
#pragma once

#include "platform/WinTypes.h"
#include "platform/WriteFailure.h"

#include <string>
#include <vector>

class CAnimation;
class CAnimFrame;
class CObjItem;

// The disposal method the export chose for a frame.
struct SGifDisposal {
    CAnimFrame* frame = nullptr;
    int method = 0;
};

// Writes the container's frames (drawn over the background item, which may be null) to the
// path, whose extension must be "GIF" in any case; the frames are only read. The disposal method
// chosen for each frame that has one is added to chosen, in the order of the file. The pass that
// writes the file says writeCaption on the status bar, "Saving to file <name>" when it is empty.
// FALSE for another extension, when a frame cannot be rendered or mapped or the file cannot be
// written (what was at the path then stays); the progress display is ended in every case. Where
// failure is not null, it takes why the file could not be written.
BOOL WriteAnimationGif(CAnimation& animation, CObjItem* background, const std::string& path,
                       std::vector<SGifDisposal>& chosen, const std::string& writeCaption = {},
                       SWriteFailure* failure = nullptr);
// Writes the chosen methods into their frames.
void ApplyGifDisposals(const std::vector<SGifDisposal>& chosen);
// WriteAnimationGif, then the chosen methods written into the frames.
BOOL SaveAnimationAsGif(CAnimation& animation, CObjItem* background, const std::string& path);
