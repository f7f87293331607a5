// The per-format header probes behind ProbeImageHeader, with what the first-image load needs
// besides the public fields.
#pragma once

#include "qel/imageio/QelImageProbe.h"
#include "qel/imageio/probe/ByteSource.h"

namespace QelImageIO {

struct SProbeDetail {
    SQelImageHeader header;
    // ANI: the first step's icon file inside the animation.
    uint64_t embeddedOffset = 0;
    uint64_t embeddedSize = 0;
};

QELRESULT ProbeHeader(const CByteSource& src, LONG format, SProbeDetail& out);

} // namespace QelImageIO
