/*
 * Paints a path into a DIB according to the paint's current kind and manages the counted
 * references to its image sources. Fill picks one private filler, and each filler gives the path
 * and matrix to a fresh CQelRenderVectorObj before making its one fill call. The gradient, image
 * and pattern fillers also measure the path's bounds and derive from them a matrix that leads from
 * the destination back to source pixels. FillGradient renders a temporary image for this, while
 * the other two use the pixels their source holds.
 */
#include "model/paint/RenderPaint.h"

#include "dib/DibHelpers.h"
#include "model/app/VantoraApp.h"
#include "model/base/RefObject.h"
#include "model/outline/OutlineGeometry.h"
#include "qel/transform/QelObjImage.h"

#include <cmath>

using QelVecLib::CQelPathStorage;
using QelVecLib::CQelRenderVectorObj;
using QelVecLib::CQelTransMatrix;
using QelVecLib::CQelTransMatrixScaling;
using QelVecLib::CQelTransMatrixTranslation;

namespace {

// Largest side of a gradient image; the allocation refuses far smaller images by their bytes,
// this only keeps the conversion to int defined.
constexpr double kMaxGradientSide = 1 << 30;

} // namespace

// The application object and its first gradient preset must exist before any paint is constructed
// this way.
RenderPaint::RenderPaint() : m_Gradient(AfxGetApp()->m_GradientPresets[0]) {}

// The copy takes references of its own, because both destructors will release theirs.
RenderPaint::RenderPaint(const RenderPaint& other)
    : m_crColor(other.m_crColor), m_pImage(SafeAddRef(other.m_pImage)),
      m_pPattern(SafeAddRef(other.m_pPattern)), m_Gradient(other.m_Gradient),
      m_nReverse(other.m_nReverse), m_nAngle(other.m_nAngle),
      m_nGradientMode(other.m_nGradientMode), m_nKind(other.m_nKind) {}

RenderPaint::~RenderPaint() {
    SafeRelease(m_pImage);
    SafeRelease(m_pPattern);
}

void RenderPaint::Assign(const RenderPaint& other) {
    if (this == &other)
        return;
    m_nKind = other.m_nKind;
    m_crColor = other.m_crColor;
    m_Gradient.Copy(other.m_Gradient);
    m_nReverse = other.m_nReverse;
    m_nAngle = other.m_nAngle;
    m_nGradientMode = other.m_nGradientMode;
    // Unlike the copy constructor, this paint may already hold sources, so the setters are used to
    // release them.
    SetImage(other.m_pImage);
    SetPattern(other.m_pPattern);
}

void RenderPaint::SetImage(CImageSource* image) {
    ReplaceRef(m_pImage, image);
}

void RenderPaint::SetPattern(CImageSource* pattern) {
    ReplaceRef(m_pPattern, pattern);
}

CResImageSource* RenderPaint::FindBuiltinImage(int32_t id) const {
    // GetKind decides whether the cast is valid. The result is borrowed: no reference is added for
    // the caller.
    for (CImageSource* source : {m_pImage, m_pPattern}) {
        if (source && source->GetKind() == CImageSource::kBuiltin) {
            auto* res = static_cast<CResImageSource*>(source);
            if (res->GetImageNumber() == id)
                return res;
        }
    }
    return nullptr;
}

CFileImageSource* RenderPaint::FindFileImage(int64_t fileTime, uint32_t size,
                                             const std::string& path) const {
    for (CImageSource* source : {m_pImage, m_pPattern}) {
        if (source && source->GetKind() == CImageSource::kFile) {
            auto* file = static_cast<CFileImageSource*>(source);
            if (file->IsSameFile(fileTime, size, path))
                return file;
        }
    }
    return nullptr;
}

void RenderPaint::Fill(BITMAPINFOHEADER* dst, CQelPathStorage& path, const CQelTransMatrix& matrix,
                       int composeFlag) const {
    // Load keeps whatever kind number the record holds, so an unknown one can get here.
    switch (m_nKind) {
    case kSolid:
        FillSolid(dst, path, matrix, composeFlag);
        break;
    case kGradient:
        FillGradient(dst, path, matrix, composeFlag);
        break;
    case kImage:
        FillImage(dst, path, matrix, composeFlag);
        break;
    case kPattern:
        FillPattern(dst, path, matrix, composeFlag);
        break;
    default:
        break;
    }
}

void RenderPaint::FillSolid(BITMAPINFOHEADER* dst, CQelPathStorage& path,
                            const CQelTransMatrix& matrix, int composeFlag) const {
    CQelRenderVectorObj raster;
    raster.AddShapePath(path, matrix);
    // The top byte of the stored colour is replaced by 0xFF: 0x80123456 is passed on as
    // 0xFF123456.
    raster.FillSolidColor(dst, (m_crColor & 0x00FFFFFF) | 0xFF000000, composeFlag);
}

void RenderPaint::FillGradient(BITMAPINFOHEADER* dst, CQelPathStorage& path,
                               const CQelTransMatrix& matrix, int composeFlag) const {
    double b[4];
    GetPathBounds(path, b);
    // Sides are rounded to the nearest whole pixel in path units, before the matrix applies: 10.4
    // gives 10, 10.5 gives 11, and 0.4 gives 0, which paints nothing.
    const double wd = std::floor(std::fabs(b[2] - b[0]) + 0.5);
    const double hd = std::floor(std::fabs(b[3] - b[1]) + 0.5);
    // Written as a negated test so that a NaN side fails too; it must precede the conversion to
    // int.
    if (!(wd >= 1 && hd >= 1 && wd <= kMaxGradientSide && hd <= kMaxGradientSide))
        return;
    const int w = static_cast<int>(wd), h = static_cast<int>(hd);
    // Every alpha starts at 0: a mode without a renderer leaves the image transparent.
    DibPtr image(CreateDibImage(w, h, 32, 0));
    if (!image)
        return;
    if (auto renderer =
            CreateGradientRenderer(m_Gradient, m_nReverse, m_nGradientMode, w, h, m_nAngle)) {
        CQelObjImage wrapper;
        if (wrapper.Attach(image.get()))
            renderer->ProcessWholeImage(&wrapper, nullptr);
    }
    // Image pixels move to the box's corner, then through the matrix; the inverse leads back. With
    // a box at (20, 30) and a matrix that shifts by (5, 5), pixel (0, 0) lands on (25, 35), and
    // the inverse takes (25, 35) to (0, 0).
    CQelTransMatrix place = CQelTransMatrixTranslation(b[0], b[1]);
    place.Multiply(matrix).Invert();
    CQelRenderVectorObj raster;
    raster.AddShapePath(path, matrix);
    raster.FillImage(dst, image.get(), place, composeFlag);
}

void RenderPaint::FillImage(BITMAPINFOHEADER* dst, CQelPathStorage& path,
                            const CQelTransMatrix& matrix, int composeFlag) const {
    const BITMAPINFOHEADER* image = m_pImage ? m_pImage->GetImage() : nullptr;
    // Both sides are divisors below. This also turns away a top-down DIB, whose height is
    // negative.
    if (!image || image->biWidth <= 0 || image->biHeight <= 0)
        return;
    double b[4];
    GetPathBounds(path, b);
    // The image is stretched over the path's box.
    CQelTransMatrix place = CQelTransMatrixScaling(std::fabs(b[2] - b[0]) / image->biWidth,
                                                   std::fabs(b[3] - b[1]) / image->biHeight);
    // Scaling has to come before the move, or the corner's offset would be scaled as well. A 100 x
    // 50 image over a 200 x 200 box at (10, 10) is scaled by 2 and 4, so pixel (50, 25) goes to
    // (100, 100) and then to (110, 110).
    place.Multiply(CQelTransMatrixTranslation(b[0], b[1])).Multiply(matrix).Invert();
    CQelRenderVectorObj raster;
    raster.AddShapePath(path, matrix);
    raster.FillImage(dst, image, place, composeFlag);
}

void RenderPaint::FillPattern(BITMAPINFOHEADER* dst, CQelPathStorage& path,
                              const CQelTransMatrix& matrix, int composeFlag) const {
    const BITMAPINFOHEADER* pattern = m_pPattern ? m_pPattern->GetImage() : nullptr;
    if (!pattern)
        return;
    double b[4];
    GetPathBounds(path, b);
    // Tiles start at the top-left corner of the path's box.
    CQelTransMatrix place = CQelTransMatrixTranslation(b[0], b[1]);
    // No scaling to the box here: a tile pixel covers one path unit, and the tiles follow the
    // shape through the matrix.
    place.Multiply(matrix).Invert();
    CQelRenderVectorObj raster;
    raster.AddShapePath(path, matrix);
    raster.FillPattern(dst, pattern, place, composeFlag);
}
