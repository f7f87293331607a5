// Export of one frame as a still image whose format follows the file's extension: a palette GIF
// with its transparency, an icon, cursor or animated cursor with a mask (and a hot spot), or a
// flat image with or without alpha, handed to the image I/O library with progress.
#pragma once

#include "dib/DibHelpers.h"
#include "platform/WinTypes.h"
#include "platform/WriteFailure.h"

#include <string>

class CAnimation;
class CAnimFrame;
class CObjItem;
class CQelImageInfoPack;
struct CQelGifExportData;

// Writes the frame, drawn over the background item (may be null) at the container's banner
// size, to the path. value goes to the pack's option word (the JPEG quality); CUR and ANI take
// their hot spot from it (x in the low, y in the high 16 bits). The GIF uses the container's
// colours, dither, matte and background colour. FALSE for an extension outside the format
// table, when the image cannot be prepared or the library reports an error; where failure is not
// null, it takes why the file could not be written.
BOOL SaveActiveFrame(CAnimFrame& frame, const CAnimation& animation, CObjItem* background,
                     const std::string& path, DWORD value, SWriteFailure* failure = nullptr);

// The preparations, each filling the pack's first block; FALSE when rendering or an allocation
// fails.
// A quantised palette image, cropped to its opaque pixels, with the record's palette size.
BOOL SaveFrameAsGif(CAnimFrame& frame, CQelImageInfoPack& pack, CQelGifExportData& record,
                    const CAnimation& animation, CObjItem* background);
// A palette image of at most 256 colours (8 bits when reduced) and a mask (all opaque when no
// pixel is transparent).
BOOL SaveFrameAsIcon(CAnimFrame& frame, CQelImageInfoPack& pack, CObjItem* background,
                     COLORREF matte, int width, int height);
// keepAlpha: the frame with its alpha, 24 bits when it is opaque. Otherwise the frame drawn on
// the application's JPEG matte colour. A 24-bit result of at most 256 colours becomes a palette
// image.
BOOL SaveFrameAsImage(CAnimFrame& frame, CQelImageInfoPack& pack, CObjItem* background,
                      BOOL keepAlpha, int width, int height);

// The frame as RenderGifImage gives it with black under transparent pixels, as a palette image
// when it has at most 256 colours.
BOOL RenderIconImage(const CAnimFrame& frame, CObjItem* background, int width, int height,
                     COLORREF matte, DibPtr& colour, DibPtr& mask);
// A palette image of a 24-bit DIB, indexes in the order the colours first appear (rows from the
// top); null when it has more than 256 colours.
DibPtr ConvertToPaletteIfFewColours(const BITMAPINFOHEADER* dib);
// A new 8-bit image of at most that many colours.
DibPtr ReduceDibColors(const BITMAPINFOHEADER* dib, int colours);
