// RenderPaint: how one area of a vector object is painted: a solid colour, a gradient, an image
// stretched over the area or a pattern tiled over it. A shape element holds one for its fill and
// one for its stroke, by value. Only the current kind's fields are used; the others keep their
// values, so switching the kind back restores what was set before.
#pragma once

#include "model/image/ImageSource.h"
#include "model/paint/GradientGeometry.h"
#include "platform/File.h"
#include "platform/WinTypes.h"
#include "qel/transform/QelGradientColorsDefine.h"
#include "qel/vector/QelVectorRender.h"

#include <string>

class CImageSourceStore;

class RenderPaint {
public:
    enum Kind : int32_t { kSolid = 0, kGradient = 1, kImage = 2, kPattern = 3 };

    // Kind solid, no image or pattern, the first built-in gradient preset, reverse 0, angle 0,
    // linear. The colour is the holder's to set.
    RenderPaint();
    RenderPaint(const RenderPaint& other);
    RenderPaint& operator=(const RenderPaint& other) {
        Assign(other);
        return *this;
    }
    ~RenderPaint();

    // Copies every field; the image and pattern references move to the other's (the new one
    // referenced, the old one released; nothing happens when they are the same source).
    void Assign(const RenderPaint& other);

    CImageSource* GetImage() const { return m_pImage; }
    CImageSource* GetPattern() const { return m_pPattern; }
    // Replace the reference: the new source (or null) gains one, the old one loses one.
    void SetImage(CImageSource* image);
    void SetPattern(CImageSource* pattern);

    // The image, else the pattern, when it is the built-in image `id`; null otherwise. Both
    // references are looked at whatever the kind.
    CResImageSource* FindBuiltinImage(int32_t id) const;
    // The image, else the pattern, when it is the file image with that time, size and path
    // (compared exactly); null otherwise.
    CFileImageSource* FindFileImage(int64_t fileTime, uint32_t size, const std::string& path) const;

    // Paints the path, mapped by the matrix, into the 32-bit DIB dst by the kind; composeFlag
    // goes to the vector renderer unchanged (1: the first paint into a fresh transparent image,
    // 0: over what dst holds). A kind outside 0..3, or an image or pattern paint without
    // pixels, paints nothing.
    void Fill(BITMAPINFOHEADER* dst, QelVecLib::CQelPathStorage& path,
              const QelVecLib::CQelTransMatrix& matrix, int composeFlag) const;

    // The paint's record in the project file: the kind, then only the current kind's fields,
    // image references through the store (an image or pattern paint without its source is
    // written as a solid paint). Load raises the invalid-file exception on a short
    // read, a gradient record it cannot read or an image reference that yields no source;
    // fields read before the failure stay.
    void Save(CFile& file, CImageSourceStore& store) const;
    void Load(CFile& file, CImageSourceStore& store);

    // The two references are private so that every change keeps their counts right.
    COLORREF m_crColor = 0; // kind 0

private:
    CImageSource* m_pImage = nullptr;   // kind 2, one counted reference
    CImageSource* m_pPattern = nullptr; // kind 3, one counted reference

public:
    CQelGradientColorsDefine m_Gradient;       // kind 1
    int32_t m_nReverse = 0;                    // kind 1: non-zero runs it backwards
    int32_t m_nAngle = 0;                      // kind 1: degrees 0..359
    int32_t m_nGradientMode = kLinearGradient; // kind 1: EGradientMode
    int32_t m_nKind = kSolid;

private:
    void FillSolid(BITMAPINFOHEADER* dst, QelVecLib::CQelPathStorage& path,
                   const QelVecLib::CQelTransMatrix& matrix, int composeFlag) const;
    void FillGradient(BITMAPINFOHEADER* dst, QelVecLib::CQelPathStorage& path,
                      const QelVecLib::CQelTransMatrix& matrix, int composeFlag) const;
    void FillImage(BITMAPINFOHEADER* dst, QelVecLib::CQelPathStorage& path,
                   const QelVecLib::CQelTransMatrix& matrix, int composeFlag) const;
    void FillPattern(BITMAPINFOHEADER* dst, QelVecLib::CQelPathStorage& path,
                     const QelVecLib::CQelTransMatrix& matrix, int composeFlag) const;
};
