#include "model/paint/DefaultGradient.h"

CQelGradientColorsDefine MakeFirstGradientPreset() {
    // Built as the preset table builds every preset: room for two stops of each kind, then the
    // stop at 0 before the one at 4096.
    CQelGradientColorsDefine define;
    define.SetSize(2, 2);
    define.AddColorStop({0, 50, 0x11D43E, 2});
    define.AddColorStop({kQelGradientLength, 50, 0xFFFFFF, 2});
    define.AddTransparencyStop({0, 50, 100});
    define.AddTransparencyStop({kQelGradientLength, 50, 100});
    return define;
}
