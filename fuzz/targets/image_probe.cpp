// The header probe and the first-image load: the first byte chooses the format, the rest is the
// file.
#include "fuzz/FuzzTarget.h"
#include "fuzz/ProbeFuzz.h"
#include "qel/imageio/QelImageProbe.h"
#include "qel/imageio/detail/DibSource.h"

#include <iterator>

VANTORA_FUZZ_TARGET(image_probe) {
    if (size < 1)
        return 0;
    // The modulo maps every byte to a table entry: with 13 formats, 15 picks index 2, ICO.
    const LONG format = kProbeFuzzFormats[data[0] % std::size(kProbeFuzzFormats)];
    // A one-byte input leaves size 0 here, so the probe also meets an empty file.
    ++data, --size;
    SQelImageHeader header;
    if (ProbeImageHeader(data, size, format, header) != QEL_OK) {
        // A refused header must not claim a known size.
        FUZZ_CHECK(!header.m_bSizeKnown);
        return 0;
    }
    FUZZ_CHECK(!header.m_bSizeKnown ||
               (header.m_nWidth > 0 && header.m_nHeight > 0 && header.m_nBitCount > 0));
    SQelFirstImageLimits limits;
    limits.m_nMaxSide = 512;
    // 1 << 20 bytes equals 512 * 512 * 4, a 32-bit picture at the side limit.
    limits.m_nMaxBytes = 1 << 20;
    CQelImageInfoPack pack;
    pack.m_nFormat = format;
    if (LoadFirstImageFromMemory(&pack, data, size, limits) != QEL_OK) {
        // A failed load must leave nothing behind, which is why this path returns without
        // DestroyAllDibs.
        FUZZ_CHECK(!pack.m_pDib && !pack.m_pMask && !pack.m_pNext);
        return 0;
    }
    QelImageIO::CDibSource colour;
    FUZZ_CHECK(colour.Attach(pack.m_pDib) == QEL_OK);
    FUZZ_CHECK(colour.Width() <= limits.m_nMaxSide && colour.Height() <= limits.m_nMaxSide);
    pack.DestroyAllDibs();
    return 0;
}
