/*
 * Works out the byte sizes that an import reserves and releases, and passes the size limit on to
 * the image library.
 */
#include "animation/import/ImportBudget.h"

#include "dib/DibHelpers.h"
#include "qel/imageio/detail/Limits.h"

uint64_t CImportBudget::ImageBytes(int64_t width, int64_t height) {
    const int64_t stride = GetDibStride(width, 32);
    constexpr uint64_t kMost = UINT64_MAX - sizeof(BITMAPINFOHEADER);
    // Dividing first avoids a wrapped product; a size too large to count becomes UINT64_MAX.
    if (stride < 0 || height < 0 || (height > 0 && uint64_t(stride) > kMost / uint64_t(height)))
        return UINT64_MAX;
    return sizeof(BITMAPINFOHEADER) + uint64_t(stride) * uint64_t(height);
}

uint64_t CImportBudget::BytesOf(const BITMAPINFOHEADER* dib) {
    return dib ? GetDibTotalSize(dib) : 0;
}

bool CImportBudget::AdmitsImage(int64_t width, int64_t height) {
    return QelImageIO::AdmitsSize(width, height);
}
