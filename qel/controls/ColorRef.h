// COLORREF (0x00BBGGRR) to and from Qt colours.
#pragma once

#include "platform/WinTypes.h"

#include <QColor>

inline QColor ColorFromRef(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF RefFromColor(const QColor& c) {
    const QColor rgb = c.toRgb();
    return RGB(rgb.red(), rgb.green(), rgb.blue());
}
