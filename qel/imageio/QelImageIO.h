// The image I/O library: reads and writes image files by format code, handing images over as
// packed DIBs in a CQelImageInfoPack.
//
// Loading fills the pack with the file's images at their own depth (1, 4 or 8 bits with a full
// palette, 24 bits, or 32 bits with alpha), a 1-bit mask where the format has one (GIF
// transparency, the AND mask of icons and cursors), one block per image of an animation (GIF
// frames with their offsets, delays and packed bytes; ANI steps with their rates), the logical
// size, the kind (1 animation, 0 still), the background colour and, for cursors, the hot spot in
// the option word. A load first empties the pack (images it still holds are freed, its chain
// deleted); a failed load leaves no DIB and no chain in it.
//
// Saving writes the pack's image (or chain: GIF, ANI) in the format of the code; the file is
// only replaced once the whole image has been encoded and written, and a failed save leaves it
// as it was.
#pragma once

#include "platform/WriteFailure.h"
#include "qel/imageio/QelImageFormat.h"
#include "qel/imageio/QelImageIOProgress.h"
#include "qel/imageio/QelImageInfoPack.h"
#include "qel/imageio/QelLoadBudget.h"
#include "qel/imageio/QelResult.h"

#include <cstddef>
#include <vector>

// Reads the file named by the pack's path as its format code says. Progress may be null.
QELRESULT LoadImage(CQelImageInfoPack* pack, CQelImageIOProgress* progress);
// Writes the pack's image or chain to the file named by its path. Progress may be null; where
// failure is not null, it takes why the file could not be written.
QELRESULT SaveImage(CQelImageInfoPack* pack, CQelImageIOProgress* progress,
                    SWriteFailure* failure = nullptr);

// The same from and to memory; the pack's path is not used.
QELRESULT LoadImageFromMemory(CQelImageInfoPack* pack, const BYTE* data, size_t size,
                              CQelImageIOProgress* progress);
QELRESULT SaveImageToMemory(CQelImageInfoPack* pack, std::vector<BYTE>& out,
                            CQelImageIOProgress* progress);

// Loads counting against the caller's budget. After a successful load the budget still counts
// the images handed out (the caller gives their bytes back as it frees them); a failed load
// gives back all it counted.
QELRESULT LoadImage(CQelImageInfoPack* pack, CQelImageIOProgress* progress, CQelLoadBudget& budget);
QELRESULT LoadImageFromMemory(CQelImageInfoPack* pack, const BYTE* data, size_t size,
                              CQelImageIOProgress* progress, CQelLoadBudget& budget);
