// Import of image and animation files into a stand-alone frame container: one new frame per
// image of the file, each holding one image object. The format follows the file's extension.
#pragma once

#include "platform/WinTypes.h"

#include <string>

class CAnimation;
class CImportBudget;

// Empties the container and imports every image of the file with progress on the status bar.
// FALSE for a project file ("ZRT"), an extension naming no format, a file the image library
// cannot read, or an image that cannot be converted (the container is then left empty). flag
// is not used.
BOOL LoadAnimationFile(CAnimation& animation, const std::string& path, int flag = 0);
// The import proper: the file's images as 32-bit images with alpha (a mask becomes alpha 0) at
// their offsets, GIF frames with their delay, disposal, interlace and transparent-index bytes,
// ANI steps with their delay; the container takes the file's size, transparent index,
// background colour and kind. A GIF frame shows what a browser shows at its moment: where an
// image leaves part of the earlier picture showing, the frame holds the whole played screen at
// (0, 0) instead of the image alone. Each original is freed as soon as its frame is made, and
// what the import holds at once stays within the image library's budget of one load; past it
// the import fails.
BOOL LoadImageFileAsFrames(CAnimation& animation, const std::string& path);
// The same, counting against the given budget.
BOOL LoadImageFileAsFrames(CAnimation& animation, const std::string& path, CImportBudget& budget);
// Empties the container and imports only the first image, unconverted (its own depth, no
// mask), without progress: enough to show a file's size and colour depth.
BOOL LoadAnimationFileQuiet(CAnimation& animation, const std::string& path);
