/*
 * Holds the data of a shape and maps its outline between its own coordinates and a wanted size.
 * The drawing and sizing methods each build a fresh path through GetOutlineBounds and treat a
 * false result as an empty shape. That path is unscaled: the scale factors are kept apart from it,
 * so resizing writes two numbers and leaves the vertices alone.
 */
#include "model/element/ShapeElement.h"

#include "model/app/VantoraApp.h"
#include "model/element/ElementRender.h"
#include "model/element/LineCanvas.h"
#include "model/outline/OutlineGeometry.h"
#include "model/outline/OutlineRecord.h"

#include <agg_basics.h>

#include <cmath>

using QelVecLib::CQelPathStorage;

namespace {

constexpr int kStateRecordBytes = 8 + 4 + 8;

// The outline's path and its bounds; false without an outline or vertices.
bool GetOutlineBounds(const CElementBase& e, CQelPathStorage& path, double b[4]) {
    if (!e.GetPathGear())
        return false;
    e.GetPathGear()->AddToPath(path);
    // Runs before the vertex test, so callers may use b only after a true result.
    GetPathBounds(path, b);
    return HasVertices(path);
}

} // namespace

CShapeElement::CShapeElement() {
    const CVantoraApp* app = AfxGetApp();
    m_FillPaint.m_crColor = app->m_crFillColor;
    m_StrokePaint.m_crColor = app->m_crStrokeColor;
}

CShapeElement::CShapeElement(const CShapeElement& other) : CElementBase() {
    CopyFrom(other);
}

CShapeElement::~CShapeElement() {
    SafeRelease(m_pPathGear);
}

void CShapeElement::CopyFrom(const CShapeElement& other) {
    if (&other == this)
        return;
    CopyBase(other);
    m_bFilled = other.m_bFilled;
    m_dStrokeWidth = other.m_dStrokeWidth;
    m_FillPaint.Assign(other.m_FillPaint);
    m_StrokePaint.Assign(other.m_StrokePaint);
    CPathGear* gear = other.m_pPathGear ? other.m_pPathGear->Clone() : nullptr;
    SetPathGear(gear);
}

CShapeElement* CShapeElement::Clone() const {
    return new CShapeElement(*this);
}

// Scale, paints and outline are not part of this record. LoadState reads the fields in this same
// order and with these widths.
int CShapeElement::SaveState(CFile& file) const {
    WriteLE<double>(file, m_dRotation);
    WriteLE<int32_t>(file, m_bFilled ? 1 : 0);
    WriteLE<double>(file, m_dStrokeWidth);
    return kStateRecordBytes;
}

BOOL CShapeElement::LoadState(CFile& file) {
    double rotation = 0, stroke = 0;
    int32_t filled = 0;
    // The values go into locals first, so a failed read leaves the element as it was, though the
    // file position may have moved.
    if (!ReadFiniteLE(file, rotation) || !TryReadLE(file, filled) || !ReadFiniteLE(file, stroke))
        return FALSE;
    SetRotation(rotation);
    m_bFilled = filled ? 1 : 0;
    m_dStrokeWidth = stroke;
    return TRUE;
}

void CShapeElement::DrawOutlineInRect(CLineCanvas* dc, const RECT& rect) const {
    CQelPathStorage path;
    double b[4];
    if (!dc || !GetOutlineBounds(*this, path, b))
        return;
    const double rw = double(rect.right) - rect.left, rh = double(rect.bottom) - rect.top;
    const double pw = b[2] - b[0], ph = b[3] - b[1];
    // An outline 50 wide in a rectangle from 10 to 110 gets factor 2 and offset 10, so a vertex 25
    // from its left lands at 60. A flat side gets factor 0, and half the rectangle's width as
    // offset puts its vertices at 60 too.
    const double fx = pw >= kGeomEpsilon ? rw / pw : 0.0;
    const double fy = ph >= kGeomEpsilon ? rh / ph : 0.0;
    const double ox = rect.left + (rw - pw * fx) / 2, oy = rect.top + (rh - ph * fy) / 2;
    for (unsigned i = 0; i < path.total_vertices(); ++i) {
        double x = 0, y = 0;
        const unsigned cmd = path.vertex(i, &x, &y);
        if (cmd != agg::path_cmd_move_to && cmd != agg::path_cmd_line_to)
            continue;
        const int px = RoundToPixel(ox + (x - b[0]) * fx);
        const int py = RoundToPixel(oy + (y - b[1]) * fy);
        if (cmd == agg::path_cmd_move_to)
            dc->MoveTo(px, py);
        else
            dc->LineTo(px, py);
    }
}

void CShapeElement::SetDisplaySize(const double* width, const double* height) {
    CQelPathStorage path;
    double b[4];
    if (!GetOutlineBounds(*this, path, b))
        return;
    // A flat side cannot be scaled to a size: keep its scale rather than divide by 0.
    if (b[2] - b[0] >= kGeomEpsilon)
        m_dScaleX = *width / (b[2] - b[0]);
    if (b[3] - b[1] >= kGeomEpsilon)
        m_dScaleY = *height / (b[3] - b[1]);
}

void CShapeElement::GetDisplayBounds(double out[4]) const {
    CQelPathStorage path;
    if (!GetOutlineBounds(*this, path, out)) {
        out[0] = out[1] = out[2] = out[3] = 0.0;
        return;
    }
    // With x from 10 to 60 and a scale of 2 the right edge becomes 110. Rotation and stroke width
    // do not enter here.
    out[2] = out[0] + (out[2] - out[0]) * m_dScaleX;
    out[3] = out[1] + (out[3] - out[1]) * m_dScaleY;
}
