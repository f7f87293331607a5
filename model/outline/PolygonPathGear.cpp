/*
 * Keeps a polygon as a list of absolute points and derives the rest from it: the drawn ring, the
 * bounds, the emptiness test and the stored record. No box is cached, so GetBounds scans the
 * points on each call and edits need no refresh. Moves shift the points themselves, while scale
 * stays with the element and is only passed through to the undo command.
 */
#include "model/outline/PolygonPathGear.h"

#include "model/outline/OutlineCommands.h"
#include "model/outline/OutlineGeometry.h"
#include "model/outline/OutlineRecord.h"

#include <algorithm>
#include <cmath>

namespace {
// One stored point is two 8-byte doubles, as Save writes them; Load's size check depends on this
// matching.
constexpr uint64_t kPointRecordBytes = 16;
}

// xy holds x, y pairs, so it must have 2n doubles. Null or a count below 1 leaves the polygon
// empty instead of keeping the old points.
void CPolygonPathGear::SetPoints(const double* xy, int n) {
    m_points.clear();
    if (!xy || n <= 0)
        return;
    m_points.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        m_points[i] = {xy[2 * i], xy[2 * i + 1]};
}

void CPolygonPathGear::SetPointsFromInts(const POINT* pts, int n) {
    m_points.clear();
    if (!pts || n <= 0)
        return;
    m_points.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        m_points[i] = {double(pts[i].x), double(pts[i].y)};
}

void CPolygonPathGear::MoveTo(double x, double y) {
    if (m_points.empty())
        return;
    double box[4];
    GetBounds(box);
    // The offset is fixed before the loop, since the bounds change as points move. A polygon whose
    // box starts at (10, 20), moved to (15, 18), shifts each point by (5, -2).
    const double dx = x - box[0], dy = y - box[1];
    for (SDoublePoint& p : m_points) {
        p.x += dx;
        p.y += dy;
    }
}

void CPolygonPathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    AddClosedRing(path, GetPointCount(), [&](int i, double& x, double& y) {
        x = m_points[size_t(i)].x;
        y = m_points[size_t(i)].y;
    });
}

// The old points are dropped first, so a failed load leaves the polygon empty. A stored count of
// zero or less counts as a successful, empty record.
BOOL CPolygonPathGear::Load(CFile& file) {
    m_points.clear();
    int32_t count = 0;
    if (!TryReadLE(file, count))
        return FALSE;
    if (count <= 0)
        return TRUE;
    // Bounded by what the file still holds before anything is allocated.
    if (static_cast<uint64_t>(count) > file.GetRemaining() / kPointRecordBytes)
        return FALSE;
    // Points collect in a local list and replace m_points only once complete, so a bad coordinate
    // midway leaves no partial polygon.
    std::vector<SDoublePoint> points(static_cast<size_t>(count));
    for (SDoublePoint& p : points) {
        if (!ReadFiniteFields(file, p.x, p.y))
            return FALSE;
    }
    m_points = std::move(points);
    return TRUE;
}

// The type id goes first for the reader that picks the class; Load starts at the count, after that
// id.
BOOL CPolygonPathGear::Save(CFile& file) const {
    WriteLE<int32_t>(file, m_nType);
    WriteLE<int32_t>(file, GetPointCount());
    for (const SDoublePoint& p : m_points)
        WriteDoubles(file, p.x, p.y);
    return TRUE;
}

BOOL CPolygonPathGear::IsEmpty() const {
    if (m_points.size() < 3)
        return TRUE;
    double box[4];
    GetBounds(box);
    // Both sides must be tiny: three points on a horizontal line still count as non-empty.
    return box[2] - box[0] < kGeomEpsilon && box[3] - box[1] < kGeomEpsilon;
}

// Checks the point count only, so three coincident points have a handle box although IsEmpty is
// true.
bool CPolygonPathGear::HasHandleBox() const {
    return m_points.size() >= 3;
}

void CPolygonPathGear::MoveBoxTo(double left, double top) {
    MoveTo(left, top);
}

void CPolygonPathGear::MoveBy(const POINT* delta) {
    for (SDoublePoint& p : m_points) {
        p.x += delta->x;
        p.y += delta->y;
    }
}

void CPolygonPathGear::CopyFrom(const CPathGear& other) {
    if (const auto* src = dynamic_cast<const CPolygonPathGear*>(&other))
        m_points = src->m_points;
}

CUndoCmd* CPolygonPathGear::CreateEditCmd(CObjItem* item, const double* scaleX,
                                          const double* scaleY) const {
    // The command gets the scale and the box's top-left corner, not the points, so its size does
    // not grow with the polygon.
    double box[4];
    GetBounds(box);
    const double values[4] = {*scaleX, *scaleY, box[0], box[1]};
    return CreateGeometryCmd(EGeometryCmd::PolygonResize, item, values);
}

COutlinePage* CPolygonPathGear::SwitchDimensionPage(CGeneralObjPropertiesBar* parent,
                                                    CDibObject* drawable, COutlinePage* current) {
    return SwitchOutlinePage(EDimensionPage::SymbolDimension, parent, drawable, this, current);
}

double* CPolygonPathGear::GetBounds(double out[4]) const {
    if (m_points.empty()) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return out;
    }
    // Starting from the first point needs no sentinels, but requires the empty case to have
    // returned already.
    double l = m_points[0].x, t = m_points[0].y, r = l, b = t;
    for (const SDoublePoint& p : m_points) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    out[0] = l;
    out[1] = t;
    out[2] = r;
    out[3] = b;
    return out;
}
