// The bitmap chunk "Bmp#": tag, int32 length of what follows it, int32 width and height, then
// the red, green, blue and alpha planes of a 32-bit image, each row from the top coded on its
// own with PackBits.
#pragma once

#include "dib/DibHelpers.h"
#include "model/limits/DocLimits.h"
#include "platform/File.h"

// Widths and heights a chunk may give: a picture's within the document's limits.
constexpr int kMaxBitmapSide = DocLimits::kMaxSide;

// Writes the chunk of the image; nothing at all for no image. An image of another format is
// written as its 32-bit conversion, so that the chunk always holds the four planes readers
// expect. An image with a side outside 1..kMaxBitmapSide or more pixels than a picture may
// have, which no reader takes, fails the write (generic file exception).
void WriteBitmapChunk(CFile& file, const BITMAPINFOHEADER* image);

// Reads a chunk into a new 32-bit bottom-up image and leaves the file at the end its length
// field gives. Raises the invalid-file exception on a short read, another tag, a width or
// height outside 1..kMaxBitmapSide, more pixels than a picture may have, or a length that
// leaves the file or cannot hold the coded rows; null, with the file right after the height,
// when the image cannot be allocated.
DibPtr ReadBitmapChunk(CFile& file);

// Checks the tag and length of a chunk and goes to its end without decoding it.
void SkipBitmapChunk(CFile& file);
