// How the GIF writer lays out an image's data: the order of its lines, the indices it codes and
// the LZW minimum code size it declares. Anyone who measures the writer's output ahead of time
// must follow the same rules.
#pragma once

#include "dib/DibHelpers.h"

#include <algorithm>

namespace QelImageIO {

// The LZW minimum code size of an image's data: the fewest bits that hold every index it uses,
// but never fewer than 2 (the format's floor).
inline int GifMinimumCodeSize(int largestIndex) {
    int bits = 2;
    while (bits < 8 && (1 << bits) <= largestIndex)
        ++bits;
    return bits;
}

// The row of an image of height rows that the file's line-th line fills: top to bottom, or the
// four passes of an interlaced image.
inline int GifLineToRow(int line, int height, bool interlaced) {
    if (!interlaced)
        return line;
    static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const int rows =
            start[pass] < height ? (height - start[pass] + step[pass] - 1) / step[pass] : 0;
        if (line < rows)
            return start[pass] + line * step[pass];
        line -= rows;
    }
    return 0;
}

// The indices of a palette image (width x height, bits 1, 4 or 8) as the file holds them, into
// out: its lines in file order, a pixel whose mask bit is set as trans. row(y) and maskRow(y)
// give image row y, top down, of the image and of its 1-bit mask (null: none on that row);
// lineDone() is called after each line. Returns the largest index written.
template <class RowOf, class MaskRowOf, class LineDone>
int GatherGifIndices(int width, int height, int bits, bool interlaced, int trans, RowOf row,
                     MaskRowOf maskRow, BYTE* out, LineDone lineDone) {
    int largest = 0;
    for (int line = 0; line < height; ++line, out += width) {
        const int y = GifLineToRow(line, height, interlaced);
        const BYTE* indices = row(y);
        if (bits == 8) {
            std::copy(indices, indices + width, out);
        } else {
            for (int x = 0; x < width; ++x)
                out[x] = static_cast<BYTE>(GetRowIndex(indices, x, bits));
        }
        if (const BYTE* mask = maskRow(y))
            for (int x = 0; x < width; ++x)
                if (GetRowIndex(mask, x, 1))
                    out[x] = static_cast<BYTE>(trans);
        for (int x = 0; x < width; ++x)
            largest = std::max<int>(largest, out[x]);
        lineDone();
    }
    return largest;
}

} // namespace QelImageIO
