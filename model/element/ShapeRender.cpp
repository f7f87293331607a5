// The shape element's render pipeline: the outline placed with its box's top-left corner at
// (0, 0) and scaled, stroked there (so the stroke width is in banner pixels whatever the scale),
// then turned about the centre of the scaled box; the image covers the turned stroke, or the
// turned outline when there is no stroke.

#include "dib/Compositing.h"
#include "dib/DibHelpers.h"
#include "model/element/ElementRender.h"
#include "model/element/ShapeElement.h"
#include "model/outline/OutlineGeometry.h"

#include <cmath>
#include <cstdlib>

using QelVecLib::CQelPathStorage;
using QelVecLib::CQelTransMatrix;
using QelVecLib::CQelTransMatrixRotation;
using QelVecLib::CQelTransMatrixScaling;
using QelVecLib::CQelTransMatrixTranslation;

namespace {

// Round joins and caps, as the vector library numbers them.
constexpr int kRoundJoin = 2;
constexpr int kRoundCap = 2;

struct SShapeGeometry {
    CQelPathStorage scaled; // the outline, its box's top-left at (0, 0), scaled
    CQelPathStorage stroke; // the stroke of `scaled`, when there is one
    bool hasStroke = false;
    double left = 0, top = 0; // the outline's box corner on the banner
    CQelTransMatrix turn;     // the rotation about the centre of the scaled box
    double turned[4] = {};    // bounds of the stroke (or outline) after the turn

    const CQelPathStorage& Covering() const { return hasStroke ? stroke : scaled; }
    // `turn`, then the turned bounds' top-left corner moved to (x, y).
    CQelTransMatrix PlaceAt(double x, double y) const {
        CQelTransMatrix m = turn;
        m.Multiply(CQelTransMatrixTranslation(x - turned[0], y - turned[1]));
        return m;
    }
};

// False when there is no outline or its path has no vertex.
bool BuildGeometry(const CShapeElement& e, SShapeGeometry& g) {
    CPathGear* gear = e.GetPathGear();
    if (!gear)
        return false;
    gear->AddToPath(g.scaled);
    if (!HasVertices(g.scaled))
        return false;
    double b[4];
    GetPathBounds(g.scaled, b);
    g.left = b[0];
    g.top = b[1];
    CQelTransMatrix place = CQelTransMatrixTranslation(-b[0], -b[1]);
    place.Multiply(CQelTransMatrixScaling(e.m_dScaleX, e.m_dScaleY));
    g.scaled.transform_all_paths(place);

    if (e.m_dStrokeWidth > kGeomEpsilon) {
        QelVecLib::CQelConvCurve<CQelPathStorage> curves(g.scaled);
        QelVecLib::QelConvStroke<QelVecLib::CQelConvCurve<CQelPathStorage>> stroke(curves);
        stroke.SetWidth(e.m_dStrokeWidth);
        stroke.SetLineJoin(kRoundJoin);
        stroke.SetLineCap(kRoundCap);
        QelVecLib::AppendVertices(g.stroke, stroke);
        g.hasStroke = true;
    }

    const double hw = (b[2] - b[0]) * e.m_dScaleX / 2;
    const double hh = (b[3] - b[1]) * e.m_dScaleY / 2;
    g.turn = CQelTransMatrixTranslation(-hw, -hh);
    g.turn.Multiply(CQelTransMatrixRotation(e.GetHandleAngle()))
        .Multiply(CQelTransMatrixTranslation(hw, hh));
    GetPathBounds(g.Covering(), g.turn, g.turned);
    return true;
}

} // namespace

BITMAPINFOHEADER* CShapeElement::Render() {
    return RenderOn(0xFFFFFF, 0, 1);
}

BITMAPINFOHEADER* CShapeElement::RenderOnColor(COLORREF background) {
    return RenderOn(background, 255, 0);
}

BITMAPINFOHEADER* CShapeElement::RenderOn(COLORREF background, BYTE alpha, int firstFlag) {
    SShapeGeometry g;
    if (!BuildGeometry(*this, g))
        return nullptr;
    if (std::fabs(m_dStrokeWidth) < kGeomEpsilon && !m_bFilled)
        return nullptr;
    int w = 0, h = 0;
    if (!ToImageSide(g.turned[2] - g.turned[0], w) || !ToImageSide(g.turned[3] - g.turned[1], h))
        return nullptr;
    DibPtr image(CreateSolidDib(w, h, background, alpha));
    if (!image)
        return nullptr;
    const CQelTransMatrix m = g.PlaceAt(0, 0);
    if (m_bFilled)
        m_FillPaint.Fill(image.get(), g.scaled, m, firstFlag);
    // Over the fill, or first into the image when there is none.
    if (g.hasStroke)
        m_StrokePaint.Fill(image.get(), g.stroke, m, m_bFilled ? 0 : firstFlag);
    ApplyTextureAndBevel(image.get());
    return image.release();
}

void CShapeElement::GetRenderOrigin(POINT* origin) const {
    *origin = {0, 0};
    SShapeGeometry g;
    if (!BuildGeometry(*this, g))
        return;
    // The centre of the scaled box stays where it is on the banner.
    *origin = {RoundToPixel(g.left + g.turned[0]), RoundToPixel(g.top + g.turned[1])};
}

BITMAPINFOHEADER* CShapeElement::CreateBevelMask(const BITMAPINFOHEADER* rendered) const {
    if (!rendered || m_nBevelWidth < 0)
        return nullptr;
    SShapeGeometry g;
    if (!BuildGeometry(*this, g))
        return nullptr;
    const int64_t bw = m_nBevelWidth;
    DibPtr mask(CreateGreyMask(int64_t(rendered->biWidth) + 2 * bw,
                               std::abs(int64_t(rendered->biHeight)) + 2 * bw));
    if (!mask)
        return nullptr;
    const CQelTransMatrix m = g.PlaceAt(double(bw), double(bw));
    constexpr DWORD kFullCover = 0xFFFFFFFF;
    if (g.hasStroke)
        QelVecLib::FillGrayScaleShape(mask.get(), g.stroke, m, kFullCover);
    if (m_bFilled)
        QelVecLib::FillGrayScaleShape(mask.get(), g.scaled, m, kFullCover);
    return mask.release();
}
