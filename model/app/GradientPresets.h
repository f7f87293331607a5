// The built-in gradient presets shown by the fill page's preset grid, in index order.
#pragma once

#include "qel/transform/QelGradientColorsDefine.h"

// Builds preset `index` (0..47); an index outside gives an empty definition.
CQelGradientColorsDefine MakeGradientPreset(int index);
