// Import of image and animation files into a stand-alone frame container: one new frame per
// image of the file, each holding one image object at the image's offset. The format follows
// the file's extension.
#pragma once

#include "platform/WinTypes.h"

#include <string>

class CAnimation;

// Empties the container and imports every image of the file with progress on the status bar.
// FALSE for a project file ("ZRT"), an extension naming no format, a file the image library
// cannot read, or an image that cannot be converted (the container is then left empty). flag
// is not used.
BOOL LoadAnimationFile(CAnimation& animation, const std::string& path, int flag = 0);
// The import proper: the file's images as 32-bit images with alpha (a mask becomes alpha 0),
// GIF frames with their delay, disposal, interlace and transparent-index bytes, ANI steps with
// their delay; the container takes the file's size, transparent index, background colour and
// kind.
BOOL LoadImageFileAsFrames(CAnimation& animation, const std::string& path);
// Empties the container and imports only the first image, unconverted (its own depth, no
// mask), without progress: enough to show a file's size and colour depth.
BOOL LoadAnimationFileQuiet(CAnimation& animation, const std::string& path);
