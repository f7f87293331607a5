// The gradient a new paint starts with: the first of the application's built-in gradient
// presets (green 0x11D43E to white, opaque). The application's preset table will own this
// definition; until it exists the paint builds it here, stop for stop as the table gives it.
#pragma once

#include "qel/transform/QelGradientColorsDefine.h"

CQelGradientColorsDefine MakeFirstGradientPreset();
