/*
 * Frees the owned pixels on destruction or replacement, and fills in each kind's identity.
 */
#include "model/image/ImageSource.h"

CImageSource::~CImageSource() {
    FreeDib(m_pImage);
}

void CImageSource::SetImage(BITMAPINFOHEADER* image) {
    // Without this test, setting the image already held would free it and keep a dangling pointer.
    if (image == m_pImage)
        return;
    FreeDib(m_pImage);
    m_pImage = image;
}

CResImageSource::CResImageSource(int32_t imageNumber)
    : CImageSource(kBuiltin), m_nFirst(imageNumber) {}

CResImageSource::CResImageSource(int32_t first, int32_t second)
    : CImageSource(kPair), m_nFirst(first), m_nSecond(second) {}

CFileImageSource::CFileImageSource(int64_t fileTime, uint32_t size, std::string path)
    : CImageSource(kFile), m_nFileTime(fileTime), m_nSize(size), m_strPath(std::move(path)) {}
