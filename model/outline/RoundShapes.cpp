/*
 * Builds rectangles whose corners are rounded by a percentage of the shorter side, and stores that
 * percentage as the one field after the box.
 */
#include "model/outline/RoundShapes.h"

#include "model/outline/OutlineGeometry.h"
#include "model/outline/OutlineRecord.h"

#include <algorithm>

void CRoundShapePathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    const double l = m_dLeft, t = m_dTop, r = Right(), b = Bottom();
    if (m_dRoundness <= kGeomEpsilon) {
        AddClosedFigure(path, {{l, t}, {l, b}, {r, b}, {r, t}, {l, t}});
        return;
    }
    // A 200 x 100 box with roundness 20 gets a radius of 20. Roundness 50 gives 50, half the
    // shorter side, so the short ends become half circles.
    const double radius = std::min(m_dWidth, m_dHeight) * m_dRoundness * 0.01;
    QelVecLib::CQelRoundRect rect(l, t, r, b, radius);
    // The figure's vertices only; its own end-of-polygon is replaced by the path's close.
    double x = 0, y = 0;
    unsigned cmd;
    rect.rewind(0);
    while (!agg::is_stop(cmd = rect.vertex(&x, &y))) {
        if (agg::is_vertex(cmd))
            path.vertices().add_vertex(x, y, cmd);
    }
    path.close_polygon();
}

BOOL CRoundShapePathGear::LoadExtra(CFile& file) {
    return ReadFiniteLE(file, m_dRoundness);
}

void CRoundShapePathGear::SaveExtra(CFile& file) const {
    WriteLE<double>(file, m_dRoundness);
}

void CRoundShapePathGear::CopyExtra(const CShapePathGear& other) {
    m_dRoundness = static_cast<const CRoundShapePathGear&>(other).m_dRoundness;
}
