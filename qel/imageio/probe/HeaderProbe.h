// The per-format header probes behind ProbeImageHeader, with what the first-image load needs
// besides the public fields.
#pragma once

#include "qel/imageio/QelImageProbe.h"
#include "qel/imageio/probe/ByteSource.h"

namespace QelImageIO {

struct SProbeDetail {
    SQelImageHeader header;
    // GIF: the bytes up to the end of the first frame's data.
    uint64_t firstImageEnd = 0;
    // ANI: the first step's icon file inside the animation.
    uint64_t embeddedOffset = 0;
    uint64_t embeddedSize = 0;
    // TIFF: where the first directory's link to the next one lies, and the byte order.
    uint64_t nextDirectoryField = 0;
    bool bigEndian = false;
};

QELRESULT ProbeHeader(const CByteSource& src, LONG format, SProbeDetail& out);

} // namespace QelImageIO
