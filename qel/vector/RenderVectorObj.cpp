// Rasteriser object: first version, fills land next.
#include "qel/vector/QelVectorRender.h"

namespace QelVecLib {

struct CQelRenderVectorObj::Impl {};

CQelRenderVectorObj::CQelRenderVectorObj() : m_impl(std::make_unique<Impl>()) {}
CQelRenderVectorObj::~CQelRenderVectorObj() = default;

void CQelRenderVectorObj::AddShapePath(CQelPathStorage&, const CQelTransMatrix&, const RECT*) {}
void CQelRenderVectorObj::AddShapeStrokenPath(CQelPathStorage&, const CQelTransMatrix&, double,
                                              const RECT*) {}
void CQelRenderVectorObj::FillSolidColor(BITMAPINFOHEADER*, DWORD, int) {}
void CQelRenderVectorObj::FillImage(BITMAPINFOHEADER*, const BITMAPINFOHEADER*,
                                    const CQelTransMatrix&, int) {}
void CQelRenderVectorObj::FillPattern(BITMAPINFOHEADER*, const BITMAPINFOHEADER*,
                                      const CQelTransMatrix&, int) {}

void BlurXImage(BITMAPINFOHEADER*, int, int) {}
BOOL BuildClipDIB(BITMAPINFOHEADER*, const BITMAPINFOHEADER*, CQelPathStorage&) {
    return FALSE;
}
void TransformImage(BITMAPINFOHEADER*, const BITMAPINFOHEADER*, const CQelTransMatrix&,
                    CQelPathStorage&, const CQelTransMatrix&, int, int) {}
void BulidPerspective(BITMAPINFOHEADER*, const BITMAPINFOHEADER*, const double*) {}
void BlurShadowDIB(BITMAPINFOHEADER*, int) {}
void FillGrayScaleShape(BITMAPINFOHEADER*, CQelPathStorage&, const CQelTransMatrix&, DWORD) {}

} // namespace QelVecLib
