// A played metafile: the picture's size and the part of it the drawing covers, painted. The
// rest of the picture is transparent.
#pragma once

#include "dib/DibHelpers.h"
#include "platform/WinTypes.h"
#include "qel/imageio/formats/RasterImage.h"

namespace QelFormats {

struct MetaPicture {
    int width = 0;
    int height = 0;
    // Where the drawing lies on the picture; empty when nothing was drawn.
    RECT area{};
    // A 32-bit image of the area; null when nothing was drawn.
    DibPtr drawing;
    // The drawing's bytes, counted against the load's budget.
    CQelBudgetLease lease;

    bool CoversPicture() const {
        return drawing && area.left == 0 && area.top == 0 && area.right == width &&
               area.bottom == height;
    }
};

// What plays a metafile (PlayEmf, PlayWmf).
using MetafilePlayer = FormatResult (*)(const BYTE*, size_t, MetaPicture&, const DecodeLimits&);

// The whole picture play makes of the data, as a raster with alpha.
FormatResult DecodeMetafile(MetafilePlayer play, const BYTE* data, size_t size, RasterImage& image,
                            const DecodeLimits& limits);

} // namespace QelFormats
