/*
 * Wraps a DIB in memory as an image whose rows can be processed or overwritten. Attach checks the
 * header and caches bits, stride and size; the other methods work from these cached values and
 * refuse when no DIB is attached. The two block copies first cut the source down to the part that
 * falls on this image, then copy it row by row.
 */
#include "qel/transform/QelObjImage.h"

#include "dib/DibHelpers.h"
#include "qel/transform/QelSinglePixelProcessBase.h"

#include <algorithm>
#include <cstring>

namespace {

// The part of a w x h source placed at (x, y) that falls on a dw x dh image.
struct Overlap {
    int srcX, srcY, dstX, dstY, width, height;
};

// The sums are 64-bit so that a large x + w can't overflow. For x = -3, w = 10 and dw = 5, left is
// 0 and right is 5, so srcX is 3, dstX 0 and width 5. When nothing overlaps, o is left unset.
bool Clip(int x, int y, int w, int h, int dw, int dh, Overlap& o) {
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t(x) + w, dw);
    const int64_t bottom = std::min<int64_t>(int64_t(y) + h, dh);
    if (left >= right || top >= bottom)
        return false;
    o = {static_cast<int>(left - x),     static_cast<int>(top - y),
         static_cast<int>(left),         static_cast<int>(top),
         static_cast<int>(right - left), static_cast<int>(bottom - top)};
    return true;
}

} // namespace

BOOL CQelObjImage::Attach(BITMAPINFOHEADER* dib) {
    // Detaching first means a refused DIB leaves the image empty rather than still on the old one.
    Detach();
    if (!dib || dib->biWidth <= 0 || dib->biHeight <= 0 || dib->biCompression != BI_RGB ||
        (dib->biBitCount != 8 && dib->biBitCount != 24 && dib->biBitCount != 32) ||
        GetDibTotalSize(dib) == 0)
        return FALSE;
    m_pDib = dib;
    m_pBits = GetDibImageBits(dib);
    m_nStride = static_cast<size_t>(GetDibStride(dib->biWidth, dib->biBitCount));
    m_nWidth = dib->biWidth;
    m_nHeight = dib->biHeight;
    m_nBitCount = dib->biBitCount;
    return TRUE;
}

BITMAPINFOHEADER* CQelObjImage::Detach() {
    // The DIB is handed back, not freed; clearing m_pDib is what makes the other methods return
    // FALSE from here on.
    BITMAPINFOHEADER* dib = m_pDib;
    m_pDib = nullptr;
    m_pBits = nullptr;
    m_nStride = 0;
    m_nWidth = m_nHeight = m_nBitCount = 0;
    return dib;
}

BOOL CQelObjImage::SinglePixelProcessProc(CQelSinglePixelProcessBase* process,
                                          CQelObjProgress* progress) {
    if (!m_pDib || !process)
        return FALSE;
    return process->ProcessWholeImage(this, progress);
}

BOOL CQelObjImage::CoverBlock(const CQelObjImage* source, int x, int y) {
    Overlap o;
    if (!m_pDib || !source || !source->m_pDib || source->m_nBitCount != m_nBitCount)
        return FALSE;
    // A source wholly outside the image counts as success with nothing to copy.
    if (!Clip(x, y, source->m_nWidth, source->m_nHeight, m_nWidth, m_nHeight, o))
        return TRUE;
    // Whole pixels are copied, so at 8 bits the palette indices move unchanged and neither palette
    // is consulted.
    const size_t bytesPerPixel = static_cast<size_t>(m_nBitCount / 8);
    for (int j = 0; j < o.height; ++j)
        std::memcpy(GetRow(o.dstY + j) + o.dstX * bytesPerPixel,
                    source->GetRow(o.srcY + j) + o.srcX * bytesPerPixel,
                    static_cast<size_t>(o.width) * bytesPerPixel);
    return TRUE;
}

BOOL CQelObjImage::CoverBlockAlphaChannel(const CQelObjImage* source, int x, int y) {
    Overlap o;
    if (!m_pDib || !source || !source->m_pDib || m_nBitCount != 32 || source->m_nBitCount != 32)
        return FALSE;
    if (!Clip(x, y, source->m_nWidth, source->m_nHeight, m_nWidth, m_nHeight, o))
        return TRUE;
    for (int j = 0; j < o.height; ++j) {
        // Both pointers start at byte 3 of a pixel, its alpha, and advance by 4, so the colours
        // stay as they were.
        BYTE* d = GetRow(o.dstY + j) + o.dstX * 4 + 3;
        const BYTE* s = source->GetRow(o.srcY + j) + o.srcX * 4 + 3;
        for (int i = 0; i < o.width; ++i)
            d[4 * i] = s[4 * i];
    }
    return TRUE;
}
