// PackBits coding of one byte plane of an image, row by row. A control byte c < 0x80 is
// followed by c + 1 literal samples, c > 0x80 by one sample repeated 257 - c times; 0x80 is
// skipped by the decoder and never written.
#pragma once

#include "platform/File.h"

#include <cstddef>

// Codes count samples, taken bitsPerPixel / 8 bytes apart starting at first, into out, which
// has room for 2 × count bytes; returns the number of bytes written.
size_t EncodePackBitsRow(const BYTE* first, int bitsPerPixel, size_t count, BYTE* out);

// Decodes height rows of width samples of one plane. Samples are stored bytesPerPixel apart,
// the first row at firstDest and each next row one row of the image (width × bytesPerPixel,
// padded to 4 bytes) lower in memory: the first row decoded is the top row of a bottom-up
// image. At most codedLimit bytes are read; running out of them, or of the file, raises the
// invalid-file exception. Afterwards the file stands right after the last byte consumed.
void DecodePackBitsPlane(CFile& file, int width, int height, int bytesPerPixel, BYTE* firstDest,
                         ULONGLONG codedLimit);
