// An image wrapper over a packed DIB (8, 24 or 32 bits, bottom-up, uncompressed): the pixel
// processes run on it, and blocks of one wrapped image are copied into another.
#pragma once

#include "platform/WinTypes.h"

class CQelObjProgress;
class CQelSinglePixelProcessBase;

class CQelObjImage {
public:
    CQelObjImage() = default;
    CQelObjImage(const CQelObjImage&) = delete;
    CQelObjImage& operator=(const CQelObjImage&) = delete;
    // Frees nothing: the attached DIB stays the caller's.
    ~CQelObjImage() = default;

    // Wraps the DIB without taking it over; FALSE (and nothing wrapped) for null, a top-down or
    // empty image, compression or a depth other than 8, 24 or 32 bits.
    BOOL Attach(BITMAPINFOHEADER* dib);
    // Stops wrapping and returns the DIB.
    BITMAPINFOHEADER* Detach();

    BITMAPINFOHEADER* GetDib() const { return m_pDib; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetBitCount() const { return m_nBitCount; }
    // Row y counted from the top; y must lie within the image.
    BYTE* GetRow(int y) const {
        return m_pBits + static_cast<size_t>(m_nHeight - 1 - y) * m_nStride;
    }

    // Runs the process over the whole image; FALSE when nothing is wrapped or the process
    // refuses the image.
    BOOL SinglePixelProcessProc(CQelSinglePixelProcessBase* process, CQelObjProgress* progress);
    // Overwrites this image's pixels with the source's, the source's top-left corner at (x, y)
    // of this image, clipped to it (a block wholly outside copies nothing). FALSE when either
    // wraps nothing or the depths differ.
    BOOL CoverBlock(const CQelObjImage* source, int x, int y);
    // The same for the alpha bytes only, both images 32 bits; colours stay.
    BOOL CoverBlockAlphaChannel(const CQelObjImage* source, int x, int y);

private:
    BITMAPINFOHEADER* m_pDib = nullptr;
    BYTE* m_pBits = nullptr;
    size_t m_nStride = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBitCount = 0;
};
