// The common body of the image readers' fuzz targets: load through the library's dispatch,
// check its promises, and feed what it read to the writer of the same format.
#pragma once

#include "fuzz/FuzzTarget.h"
#include "qel/imageio/QelImageIO.h"
#include "qel/imageio/detail/DibSource.h"

#include <vector>

// Loads the bytes as the format. A failure must leave no images; a success hands out
// well-formed ones. Small results are written again in the same format, and what the writer
// makes must load.
inline int FuzzImageLoad(LONG format, const uint8_t* data, size_t size) {
    CQelImageInfoPack pack;
    pack.m_nFormat = format;
    if (LoadImageFromMemory(&pack, data, size, nullptr) != QEL_OK) {
        FUZZ_CHECK(!pack.m_pDib && !pack.m_pMask && !pack.m_pNext);
        return 0;
    }
    uint64_t pixels = 0;
    for (const CQelSubImageBlock* b = &pack; b; b = b->m_pNext) {
        QelImageIO::CDibSource colour, mask;
        FUZZ_CHECK(colour.Attach(b->m_pDib) == QEL_OK);
        if (b->m_pMask) {
            FUZZ_CHECK(mask.Attach(b->m_pMask) == QEL_OK);
            FUZZ_CHECK(QelImageIO::CheckMask(colour, mask) == QEL_OK);
        }
        FUZZ_CHECK(!b->m_pNext || b->m_pNext->m_pPrev == b);
        pixels += uint64_t(colour.Width()) * uint64_t(colour.Height());
    }
    if (pixels <= (1u << 16)) {
        std::vector<BYTE> again;
        if (SaveImageToMemory(&pack, again, nullptr) == QEL_OK) {
            CQelImageInfoPack reread;
            reread.m_nFormat = format;
            FUZZ_CHECK(LoadImageFromMemory(&reread, again.data(), again.size(), nullptr) == QEL_OK);
            reread.DestroyAllDibs();
        }
    }
    pack.DestroyAllDibs();
    return 0;
}
