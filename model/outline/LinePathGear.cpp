/*
 * Implements outlines that consist of two, three or four points: storage, handles, moving and undo
 * are shared through one template, and the point count picks the undo command and property page.
 * The straight line adds its own path and bounds at the end. Handles are the points themselves, so
 * dragging one rewrites a point and leaves the element's scale alone.
 */
#include "model/outline/LinePathGear.h"

#include "model/outline/OutlineRecord.h"

#include <algorithm>
#include <cmath>

namespace {

// The number in the command's name is the count of coordinates, 2 x N. Any N other than 2 or 3
// falls through to the last case.
template <int N> constexpr EGeometryCmd EditCmdFor() {
    return N == 2   ? EGeometryCmd::Transform4
           : N == 3 ? EGeometryCmd::Transform6
                    : EGeometryCmd::Transform8;
}

template <int N> constexpr EDimensionPage PageFor() {
    return N == 2   ? EDimensionPage::LineProp
           : N == 3 ? EDimensionPage::Curve3Prop
                    : EDimensionPage::Curve4Prop;
}

} // namespace

template <int N> BOOL TPointPathGear<N>::Load(CFile& file) {
    // Save writes the type id before the points, but reading starts at the points, so the id must
    // already have been consumed. Points read before a failure stay changed.
    for (SDoublePoint& p : m_points) {
        if (!ReadFiniteFields(file, p.x, p.y))
            return FALSE;
    }
    return TRUE;
}

template <int N> BOOL TPointPathGear<N>::Save(CFile& file) const {
    WriteLE<int32_t>(file, m_nType);
    for (const SDoublePoint& p : m_points)
        WriteDoubles(file, p.x, p.y);
    return TRUE;
}

template <int N>
void TPointPathGear<N>::GetHandlePoints(const double* scaleX, const double* scaleY, const double*,
                                        double* xs, double* ys) const {
    for (int i = 0; i < N; ++i) {
        // Indexed through HandlePoint, as in SetHandle, so the handle shown as i is the one moved
        // as i. The angle is ignored.
        xs[i] = HandlePoint(i).x * *scaleX;
        ys[i] = HandlePoint(i).y * *scaleY;
    }
}

template <int N> void TPointPathGear<N>::MoveBy(const POINT* delta) {
    for (SDoublePoint& p : m_points) {
        p.x += delta->x;
        p.y += delta->y;
    }
}

template <int N>
void TPointPathGear<N>::SetHandle(int index, double*, double*, const double*, const double* x,
                                  const double* y) {
    if (index < 0 || index >= N)
        return;
    // Snaps to whole pixels, halves going up: 12.5 becomes 13 and -2.5 becomes -2.
    HandlePoint(index) = {std::floor(*x + 0.5), std::floor(*y + 0.5)};
}

template <int N> void TPointPathGear<N>::CopyFrom(const CPathGear& other) {
    const auto* src = dynamic_cast<const TPointPathGear<N>*>(&other);
    // The cast proves only an equal point count; the type id must agree as well.
    if (src && src->m_nType == m_nType)
        m_points = src->m_points;
}

template <int N>
CUndoCmd* TPointPathGear<N>::CreateEditCmd(CObjItem* item, const double*, const double*) const {
    double values[2 * N];
    for (int i = 0; i < N; ++i) {
        values[2 * i] = m_points[i].x;
        values[2 * i + 1] = m_points[i].y;
    }
    return CreateGeometryCmd(EditCmdFor<N>(), item, values);
}

template <int N>
COutlinePage* TPointPathGear<N>::SwitchDimensionPage(CGeneralObjPropertiesBar* parent,
                                                     CDibObject* drawable, COutlinePage* current) {
    return SwitchOutlinePage(PageFor<N>(), parent, drawable, this, current);
}

template <int N> bool TPointPathGear<N>::Near(const SDoublePoint& a, const SDoublePoint& b) {
    return std::fabs(a.x - b.x) < kGeomEpsilon && std::fabs(a.y - b.y) < kGeomEpsilon;
}

// The member bodies are in this source file, so each point count in use needs its instantiation
// here or it will not link.
template class TPointPathGear<2>;
template class TPointPathGear<3>;
template class TPointPathGear<4>;

void CLinePathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    path.move_to(Start().x, Start().y);
    path.line_to(End().x, End().y);
}

double* CLinePathGear::GetBounds(double out[4]) const {
    // The end may lie left of or above the start: (80, 10) to (20, 40) gives 20, 10, 80, 40.
    out[0] = std::min(Start().x, End().x);
    out[1] = std::min(Start().y, End().y);
    out[2] = std::max(Start().x, End().x);
    out[3] = std::max(Start().y, End().y);
    return out;
}
