// The picture makers of the built-in packs. Each makes picture number n (0-based) of its kind;
// the same n always gives the same picture.
#pragma once

#include "res/generator/Picture.h"

namespace ResGen {

constexpr int kBackgroundWidth = 468;
constexpr int kBackgroundHeight = 60;
constexpr int kTextureSide = 128;

// Banner backgrounds, 468 x 60: gradients, light effects, soft motifs and material looks.
Picture MakeBackground(int n);
// Tileable two- and three-colour motifs, 32 to 64 pixels, anti-aliased.
Picture MakePattern(int n);
// Tileable pixel patterns of 16 or 24 pixels with crisp edges (kept lossless).
Picture MakePixelPattern(int n);
// Tileable material textures, 128 x 128: stone, wood, metal, paper, fabric and more.
Picture MakeTexture(int n);

} // namespace ResGen
