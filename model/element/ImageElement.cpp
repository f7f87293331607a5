/*
 * Shows a bitmap scaled and turned inside its embedded frame, and stores it with its placement.
 * Render hands back the stored bitmap itself when nothing changes it; otherwise it measures the
 * turned frame, resamples the bitmap into a new image of that size and runs the texture and bevel
 * passes. SaveState and LoadState must keep the same field and row order.
 */
#include "model/element/ImageElement.h"

#include "dib/Compositing.h"
#include "model/element/ElementRender.h"
#include "model/outline/OutlineGeometry.h"
#include "model/outline/OutlineRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

using QelVecLib::CQelPathStorage;
using QelVecLib::CQelTransMatrix;
using QelVecLib::CQelTransMatrixRotation;
using QelVecLib::CQelTransMatrixScaling;
using QelVecLib::CQelTransMatrixTranslation;

namespace {

// Resample mode, rotation, two scales, width and height: 36 bytes before the pixels.
constexpr int kStateHeaderBytes = 4 + 8 + 8 + 8 + 4 + 4;

// A positive height marks a bottom-up DIB; the positive sides also keep the row arithmetic of the
// callers valid.
bool IsBottomUp32(const BITMAPINFOHEADER* dib) {
    return dib && dib->biBitCount == 32 && dib->biWidth > 0 && dib->biHeight > 0;
}

} // namespace

// The base turns the bevel on; with it off, a new element can pass IsUntransformed.
CImageElement::CImageElement() : m_Frame(this) {
    m_nBevelOn = 0;
    // The element's own hold on its frame: a reference released through the base (a new
    // outline set over it) never brings the embedded frame's count to 0.
    m_Frame.AddRef();
    SetPathGear(&m_Frame);
}

// Delegating first sets up the new element's own frame as its outline. CopyBase then replaces the
// bevel default, the pixels are duplicated so each element frees its own, and the texture is
// shared by reference.
CImageElement::CImageElement(const CImageElement& other) : CImageElement() {
    CopyBase(other);
    m_pImage.reset(CopyDib(other.m_pImage.get()));
    m_nResampleMode = other.m_nResampleMode;
    m_Frame.CopyFrom(other.m_Frame);
}

CImageElement::~CImageElement() {
    // The frame is a member: drop the base's reference without releasing it. Another outline
    // set over it is released as usual.
    if (m_pPathGear == &m_Frame)
        m_pPathGear = nullptr;
    else
        SafeRelease(m_pPathGear);
}

// A pointer obtained from Render is good only until LoadState replaces m_pImage.
bool CImageElement::OwnsImage(const BITMAPINFOHEADER* dib) const {
    return dib && dib == m_pImage.get();
}

bool CImageElement::IsUntransformed() const {
    return std::fabs(m_dScaleX - 1) < kGeomEpsilon && std::fabs(m_dScaleY - 1) < kGeomEpsilon &&
           std::fabs(m_dRotation) < kGeomEpsilon && !m_nBevelOn && !m_pTexture;
}

BITMAPINFOHEADER* CImageElement::Render() {
    // Anything but a bottom-up 32-bit image (a damaged file) would be read as one downstream.
    if (!IsBottomUp32(m_pImage.get()))
        return nullptr;
    if (IsUntransformed())
        return m_pImage.get();

    CQelPathStorage frame;
    m_Frame.AddToPath(frame);
    const CQelTransMatrix scale = CQelTransMatrixScaling(m_dScaleX, m_dScaleY);
    // The frame is moved to the origin before scaling: (40, 30) to (140, 80) at scale 2 becomes 0
    // to 200 by 0 to 100.
    CQelTransMatrix place = CQelTransMatrixTranslation(-m_Frame.m_dOriginX, -m_Frame.m_dOriginY);
    place.Multiply(scale);
    frame.transform_all_paths(place);

    double b[4];
    GetPathBounds(frame, b);
    const double hw = (b[2] - b[0]) / 2, hh = (b[3] - b[1]) / 2;
    // The choice of turning centre does not affect the pixels, since the shift by the minima below
    // removes any offset.
    CQelTransMatrix turn = CQelTransMatrixTranslation(-hw, -hh);
    turn.Multiply(CQelTransMatrixRotation(GetHandleAngle()))
        .Multiply(CQelTransMatrixTranslation(hw, hh));

    // The turned box of the scaled frame.
    const double corners[4][2] = {{b[0], b[1]}, {b[2], b[1]}, {b[2], b[3]}, {b[0], b[3]}};
    // These starting values also catch NaN corners: no comparison replaces them, and the
    // difference of about 4.29e9 is refused by ToImageSide.
    double minX = std::numeric_limits<int32_t>::max(), minY = minX;
    double maxX = -double(std::numeric_limits<int32_t>::max()), maxY = maxX;
    for (const auto& c : corners) {
        double x = c[0], y = c[1];
        turn.transform(&x, &y);
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    // The 200 by 100 box turned by 90 degrees spans x 50 to 150 and y -50 to 150, giving an image
    // 100 wide and 200 high.
    int w = 0, h = 0;
    if (!ToImageSide(maxX - minX, w) || !ToImageSide(maxY - minY, h))
        return nullptr;
    turn.Multiply(CQelTransMatrixTranslation(-minX, -minY));

    DibPtr result(CreateSolidDib(w, h, 0xFFFFFF, 0));
    if (!result)
        return nullptr;
    // Maps result positions back to the source bitmap, so it needs the shift already in turn. The
    // frame is scaled already and therefore goes with turn alone.
    CQelTransMatrix inverse = scale;
    inverse.Multiply(turn).Invert();
    QelVecLib::TransformImage(result.get(), m_pImage.get(), inverse, frame, turn, m_nResampleMode,
                              1);
    // Run on the finished image, so the texture tiles and the bevel width are not scaled or turned
    // with the bitmap.
    ApplyTextureAndBevel(result.get());
    return result.release();
}

void CImageElement::GetDisplaySize(double* width, double* height) const {
    if (!m_pImage) {
        *width = *height = 0.0;
        return;
    }
    *width = std::abs(double(m_pImage->biWidth)) * m_dScaleX;
    *height = std::abs(double(m_pImage->biHeight)) * m_dScaleY;
}

// An image that is not bottom-up 32-bit is stored as 0 by 0. The result is the byte count: 100 by
// 50 pixels give 36 + 20000 = 20036.
int CImageElement::SaveState(CFile& file) const {
    WriteLE<int32_t>(file, m_nResampleMode);
    WriteLE<double>(file, m_dRotation);
    WriteLE<double>(file, m_dScaleX);
    WriteLE<double>(file, m_dScaleY);
    const BITMAPINFOHEADER* image = IsBottomUp32(m_pImage.get()) ? m_pImage.get() : nullptr;
    WriteLE<int32_t>(file, image ? image->biWidth : 0);
    WriteLE<int32_t>(file, image ? image->biHeight : 0);
    if (!image)
        return kStateHeaderBytes;
    const UINT rowBytes = static_cast<UINT>(image->biWidth) * 4;
    for (int y = image->biHeight - 1; y >= 0; --y)
        file.Write(GetDibRow(image, y), rowBytes);
    return kStateHeaderBytes + static_cast<int>(uint64_t(rowBytes) * image->biHeight);
}

// Everything is read into locals first, so a FALSE return leaves the element unchanged.
BOOL CImageElement::LoadState(CFile& file) {
    int32_t mode = 0, width = 0, height = 0;
    double rotation = 0, scaleX = 0, scaleY = 0;
    if (!TryReadLE(file, mode) || !ReadFiniteFields(file, rotation, scaleX, scaleY) ||
        !TryReadLE(file, width) || !TryReadLE(file, height))
        return FALSE;
    DibPtr image;
    // Both sides 0 means no image and is valid; a single 0 or a negative side is refused before
    // the unsigned casts could make it huge.
    if (width != 0 || height != 0) {
        if (width <= 0 || height <= 0)
            return FALSE;
        // Bounded by what the file still holds before anything is allocated.
        const uint64_t rowBytes = uint64_t(width) * 4;
        // Two positive 32-bit sides times 4 stay below 2^64, so this product cannot wrap.
        if (rowBytes * uint64_t(height) > file.GetRemaining())
            return FALSE;
        image.reset(CreateDibImage(width, height, 32, 0));
        if (!image)
            return FALSE;
        for (int y = height - 1; y >= 0; --y) {
            if (file.Read(GetDibRow(image.get(), y), static_cast<UINT>(rowBytes)) != rowBytes)
                return FALSE;
        }
    }
    m_nResampleMode = mode;
    SetRotation(rotation);
    m_dScaleX = scaleX;
    m_dScaleY = scaleY;
    m_pImage = std::move(image);
    return TRUE;
}

// Uses the alpha byte as height, so the relief follows the visible shape. The sums are 64-bit so
// that a huge bevel width reaches CreateGreyMask's limit check without overflowing.
BITMAPINFOHEADER* CImageElement::CreateBevelMask(const BITMAPINFOHEADER* rendered) const {
    if (!IsBottomUp32(rendered) || m_nBevelWidth < 0)
        return nullptr;
    const int64_t bw = m_nBevelWidth;
    DibPtr mask(CreateGreyMask(rendered->biWidth + 2 * bw, rendered->biHeight + 2 * bw));
    if (!mask)
        return nullptr;
    for (int y = 0; y < rendered->biHeight; ++y) {
        const BYTE* src = GetDibRow(rendered, y);
        // With bevel width 5, a 100 by 50 image gets a 110 by 60 mask and its pixel (0, 0) lands
        // at (5, 5); the border stays 0, leaving room for the blur.
        BYTE* dst = GetDibRow(mask.get(), static_cast<int>(y + bw)) + bw;
        for (int x = 0; x < rendered->biWidth; ++x)
            dst[x] = src[size_t(x) * 4 + 3];
    }
    return mask.release();
}
