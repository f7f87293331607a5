// The gradient the fill benchmarks paint: seven stops, as the richest built-in presets have.
#pragma once

#include "qel/transform/QelGradientColorsDefine.h"

inline CQelGradientColorsDefine RichPreset() {
    const LONG positions[] = {0, 614, 1228, 1925, 2621, 3235, 4096};
    const DWORD colors[] = {0xE02181, 0xBE4F6C, 0xEA8860, 0xA32175, 0xF9D529, 0x009C4C, 0xE02181};
    CQelGradientColorsDefine d;
    d.SetSize(7, 2);
    for (int i = 0; i < 7; ++i)
        d.AddColorStop({positions[i], 50, colors[i], 2});
    d.AddTransparencyStop({0, 50, 100});
    d.AddTransparencyStop({4096, 50, 100});
    return d;
}
