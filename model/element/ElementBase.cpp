/*
 * Places an element's outline on the banner and passes handle, path and move requests on to it.
 * GetElementMatrix combines the outline's bounds with the scale and rotation, and both the drawn
 * outline and the render origin go through it, so the two agree. GetHandleAngle supplies the same
 * angle to that matrix and to the handle calls. Without an outline these calls do nothing or give
 * zeros, and the matrix is the identity.
 */
#include "model/element/ElementBase.h"

#include "model/element/ElementRender.h"
#include "model/element/LineCanvas.h"
#include "model/outline/OutlineGeometry.h"

#include <agg_basics.h>

#include <cmath>
#include <numbers>

using QelVecLib::CQelPathStorage;
using QelVecLib::CQelTransMatrix;
using QelVecLib::CQelTransMatrixRotation;
using QelVecLib::CQelTransMatrixScaling;
using QelVecLib::CQelTransMatrixTranslation;

// CImageElement clears m_pPathGear before this runs when it points at its embedded frame, so the
// member is not released here.
CElementBase::~CElementBase() {
    SafeRelease(m_pPathGear);
    SafeRelease(m_pTexture);
}

BITMAPINFOHEADER* CElementBase::Render() {
    return nullptr;
}

bool CElementBase::OwnsImage(const BITMAPINFOHEADER*) const {
    return false;
}

void CElementBase::GetDisplaySize(double* width, double* height) const {
    *width = 0.0;
    *height = 0.0;
}

int CElementBase::SaveState(CFile&) const {
    return 0;
}

BOOL CElementBase::LoadState(CFile&) {
    return TRUE;
}

void CElementBase::DrawTransformedOutline(CLineCanvas* dc, double zoomX, double zoomY,
                                          const POINT& offset) const {
    if (!dc || !m_pPathGear)
        return;
    CQelPathStorage path;
    m_pPathGear->AddToPath(path);
    CQelTransMatrix m = GetElementMatrix();
    // Zoom comes before the offset, so the offset is in final pixels: a placed x of 10 with zoom 2
    // and offset 5 is drawn at 25.
    m.Multiply(CQelTransMatrixScaling(zoomX, zoomY))
        .Multiply(CQelTransMatrixTranslation(offset.x, offset.y));
    for (unsigned i = 0; i < path.total_vertices(); ++i) {
        double x = 0, y = 0;
        const unsigned cmd = path.vertex(i, &x, &y);
        if (cmd != agg::path_cmd_move_to && cmd != agg::path_cmd_line_to)
            continue;
        m.transform(&x, &y);
        if (cmd == agg::path_cmd_move_to)
            dc->MoveTo(RoundToPixel(x), RoundToPixel(y));
        else
            dc->LineTo(RoundToPixel(x), RoundToPixel(y));
    }
}

void CElementBase::DrawOutlineInRect(CLineCanvas*, const RECT&) const {}

void CElementBase::SetHandle(int index, double* x, double* y) {
    if (!m_pPathGear)
        return;
    const double angle = GetHandleAngle();
    // The scale fields go in by address so the outline can rewrite them; the angle is a local
    // constant, so m_dRotation stays as it is.
    m_pPathGear->SetHandle(index, &m_dScaleX, &m_dScaleY, &angle, x, y);
}

void CElementBase::CopyRotation(const CElementBase* other) {
    m_dRotation = other->m_dRotation;
}

// The clone draws nothing and its matrix is the identity until an outline is set.
CElementBase* CElementBase::Clone() const {
    auto* clone = new CElementBase;
    clone->CopyBase(*this);
    return clone;
}

void CElementBase::GetRenderOrigin(POINT* origin) const {
    *origin = {0, 0};
    if (!m_pPathGear)
        return;
    CQelPathStorage path;
    m_pPathGear->AddToPath(path);
    // The bounds are taken after the turn, because a turned outline can reach beyond its unturned
    // box.
    path.transform_all_paths(GetElementMatrix());
    double b[4];
    GetPathBounds(path, b);
    *origin = {RoundToPixel(b[0]), RoundToPixel(b[1])};
}

void CElementBase::AddToPath(CQelPathStorage& path) const {
    if (m_pPathGear)
        m_pPathGear->AddToPath(path);
}

void CElementBase::MoveBy(const POINT* delta) {
    if (m_pPathGear)
        m_pPathGear->MoveBy(delta);
}

void CElementBase::GetHandlePoints(double* xs, double* ys) const {
    // xs and ys stay unwritten here, in step with a GetHandleCount of 0.
    if (!m_pPathGear)
        return;
    const double angle = GetHandleAngle();
    m_pPathGear->GetHandlePoints(&m_dScaleX, &m_dScaleY, &angle, xs, ys);
}

int CElementBase::GetHandleCount() const {
    return m_pPathGear ? m_pPathGear->GetHandleCount() : 0;
}

BITMAPINFOHEADER* CElementBase::CreateBevelMask(const BITMAPINFOHEADER*) const {
    return nullptr;
}

void CElementBase::SetPathGear(CPathGear* gear) {
    ReplaceRef(m_pPathGear, gear);
}

void CElementBase::SetTexture(CImageSource* texture) {
    ReplaceRef(m_pTexture, texture);
}

void CElementBase::SetRotation(double degrees) {
    if (!std::isfinite(degrees)) {
        degrees = 0.0;
    } else if (std::fabs(degrees) > 3600.0) {
        // Far out of range (a damaged file): step subtraction would barely move such a value.
        degrees = std::fmod(degrees, 360.0);
    }
    // 725 becomes 365, then 5; 720 stops at 360. The fmod above keeps the sign, so -3605 arrives
    // as -5 and ends at 355.
    while (degrees > 360.0)
        degrees -= 360.0;
    while (degrees < 0.0)
        degrees += 360.0;
    m_dRotation = degrees;
}

void CElementBase::RotateToPoint(double x, double y) {
    double b[4];
    // The centre of this unturned box is also the point GetElementMatrix turns about, so the
    // current rotation does not affect the new one.
    GetScaledBounds(b);
    const double dx = x - (b[0] + b[2]) / 2;
    const double dy = (b[1] + b[3]) / 2 - y; // y up
    double degrees;
    // Straight above or below gets a fixed angle; the centre itself has dy 0 and gives 90.
    if (std::fabs(dx) < kGeomEpsilon) {
        degrees = dy >= 0 ? 90.0 : 270.0;
    } else {
        // atan2 gives -pi to pi, and negative results move up a full turn: a point 10 right of and
        // 10 below the centre is at -45 degrees, which becomes 315.
        double a = std::atan2(dy, dx);
        if (a < 0)
            a += 2 * std::numbers::pi;
        degrees = a * 180 / std::numbers::pi;
    }
    SetRotation(degrees);
}

void CElementBase::GetScaledBounds(double out[4]) const {
    if (!m_pPathGear) {
        out[0] = out[1] = out[2] = out[3] = 0.0;
        return;
    }
    m_pPathGear->GetBounds(out);
    // Left edge 10 and right edge 30 at scale 2 become 10 and 50, the same box that
    // GetElementMatrix turns.
    out[2] = out[0] + (out[2] - out[0]) * m_dScaleX;
    out[3] = out[1] + (out[3] - out[1]) * m_dScaleY;
}

void CElementBase::CopyBase(const CElementBase& other) {
    // The reference count is left alone: it is 0 in every copy constructor that calls this, and
    // clearing the count of an element that is held would free it early.
    m_dScaleX = other.m_dScaleX;
    m_dScaleY = other.m_dScaleY;
    m_dRotation = other.m_dRotation;
    SetTexture(other.m_pTexture);
    m_nBevelOn = other.m_nBevelOn;
    m_nBevelAzimuth = other.m_nBevelAzimuth;
    m_nBevelElevation = other.m_nBevelElevation;
    m_nBevelWidth = other.m_nBevelWidth;
}

CQelTransMatrix CElementBase::GetElementMatrix() const {
    CQelTransMatrix m;
    if (!m_pPathGear)
        return m;
    double b[4];
    m_pPathGear->GetBounds(b);
    const double hw = (b[2] - b[0]) * m_dScaleX / 2;
    const double hh = (b[3] - b[1]) * m_dScaleY / 2;
    // The steps apply in the order written. Bounds (10, 20) to (30, 60) at scales 2 and 1 give hw
    // 20 and hh 20: the corner moves to (0, 0), the box becomes 40 by 40, is centred on the origin
    // for the turn and lands centred on (30, 40). Turning before scaling would skew the shape when
    // the scales differ.
    m.Multiply(CQelTransMatrixTranslation(-b[0], -b[1]))
        .Multiply(CQelTransMatrixScaling(m_dScaleX, m_dScaleY))
        .Multiply(CQelTransMatrixTranslation(-hw, -hh))
        .Multiply(CQelTransMatrixRotation(GetHandleAngle()))
        .Multiply(CQelTransMatrixTranslation(b[0] + hw, b[1] + hh));
    return m;
}

double CElementBase::GetHandleAngle() const {
    // The sign flips because y grows downwards: 90 gives -pi/2, which turns a rightward direction
    // upwards.
    return -m_dRotation * std::numbers::pi / 180;
}
