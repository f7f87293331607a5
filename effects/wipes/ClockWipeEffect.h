// A grid of clocks: in every cell a hand sweeps from the middle of the right edge round the
// centre and reveals the area it has passed.
#pragma once

#include "effects/framework/ShapeWipeEffect.h"

namespace QelImgEffectLib {

class QEL_IMGEFFECT_API CClockWipeEffect : public CShapeWipeEffect {
public:
    CClockWipeEffect(bool counterTurn, int columns, int rows);
    CClockWipeEffect(const CClockWipeEffect& other);
    CClockWipeEffect& operator=(const CClockWipeEffect& other);
    ~CClockWipeEffect() override;

    void CreateWipePath(tagSIZE const& size, double const& progress, CWipePath& path) override;
    // Polygon of the cell (x0, y0) - (x1, y1) at the progress as x, y pairs (room for 7
    // points); returns the number of points.
    int CalcuHoldenPolygon(double x0, double y0, double x1, double y1, double progress,
                           double* points);

    int m_columns;
    int m_rows;
    bool m_counterTurn; // the hand turns towards the top edge
};

QEL_EFFECT_FIELD_AT(CClockWipeEffect, m_columns, 8)
QEL_EFFECT_FIELD_AT(CClockWipeEffect, m_rows, 12)
QEL_EFFECT_FIELD_AT(CClockWipeEffect, m_counterTurn, 16)
static_assert(sizeof(CClockWipeEffect) == 24);

} // namespace QelImgEffectLib
