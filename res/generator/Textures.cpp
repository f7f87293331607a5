// Tileable material textures. Every noise runs on a lattice with a whole number of cells across
// the tile, so the textures repeat without seams; each style has three colourways.
#include "res/generator/Makers.h"
#include "res/generator/Noise.h"

#include <numbers>

namespace ResGen {

namespace {

// One full turn. A sine closes at the tile edge only when u and v are multiplied by whole numbers
// of turns, so keep those factors whole when tuning a style.
constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kSide = kTextureSide;

// What one maker works with. The picture and the noise are borrowed from MakeTexture, so a Ctx
// must not outlive that call. The makers decide what each tone is for: c is the vein colour in
// Marble and the brightest tone of its second colourway.
struct Ctx {
    Picture& p;
    const Noise& noise;
    int variant;
    // The colourway: three tones from light to dark, picked by variant.
    Rgb a, b, c;
};

// Light falling from the top left on a height field h(u, v).
template <class Height> float Lit(Height h, float u, float v, float strength) {
    // Samples one pixel to each side, so h must also accept coordinates just outside 0..1. The
    // differences are not divided by the step, so the relief for a given strength changes with the
    // texture side. Flat ground gives 0.5.
    const float e = 1.0f / kSide;
    const float dx = h(u + e, v) - h(u - e, v), dy = h(u, v + e) - h(u, v - e);
    return Clamp01(0.5f - strength * (dx + dy));
}

// Runs shade over the whole picture in tile units, where 1 is the full side, so the makers'
// numbers do not depend on the pixel size.
template <class Shade> void Paint(Ctx& c, Shade shade) {
    c.p.Fill([&](float x, float y) { return shade(x / kSide, y / kSide); });
}

// Two sets of veins over a mottled ground. Both are bent by the same turbulence, so coarse and
// fine veins swirl together.
void Marble(Ctx& c) {
    Paint(c, [&](float u, float v) {
        const float turb = c.noise.Turbulence(u, v, 2, 6);
        const float t = std::sin((u * 2 + v) * kTau + 5 * turb);
        // Peaks where the sine crosses zero and falls off fast: |t| = 0.5 leaves about 0.03. The
        // power of 24 below makes the second set hair-thin, with |sin| = 0.1 already down to about
        // 0.08.
        const float vein = std::pow(1 - std::fabs(t), 5.0f);
        const float fine =
            std::pow(1 - std::fabs(std::sin((u - v * 2) * kTau * 2 + 7 * turb)), 24.0f);
        Rgb col = Mix(c.a, c.b, 0.45f * c.noise.Fbm(u, v, 4, 4));
        col = Mix(col, c.c, 0.5f * vein);
        return Mix(col, c.c, 0.35f * fine);
    });
}

void Wood(Ctx& c) {
    Paint(c, [&](float u, float v) {
        // Growth rings across v, bent by slow noise: light early wood fading into a thin dark
        // late-wood band, with fine fibres along the grain.
        const float t = v * 9 + 1.6f * c.noise.Fbm(u, v, 2, 4) + 0.2f * std::sin(u * kTau);
        // The power holds the dark tone back to the end of each ring: 0.5 gives 0.03, 0.9 gives
        // 0.59, then Fract drops to 0 and the next ring starts light.
        const float ring = std::pow(Fract(t), 5.0f);
        // Scaling v 16 times more than u draws the noise out into long fibres along u. Both
        // factors are whole, which keeps the noise repeating at the edges.
        const float fibre = c.noise.Fbm(u * 2, v * 32, 2, 3);
        Rgb col = Mix(c.a, c.b, 0.15f + 0.35f * c.noise.Fbm(u, v * 4, 2, 3) + 0.5f * ring);
        return Mix(col, c.c, 0.45f * std::pow(fibre, 3.0f) + 0.2f * ring);
    });
}

void Granite(Ctx& c) {
    Paint(c, [&](float u, float v) {
        Rgb col = Mix(c.a, c.b, c.noise.Fbm(u, v, 8, 4));
        float f1, f2, id;
        c.noise.Cellular(u, v, 40, f1, f2, &id);
        // Grains of three minerals, soft-edged.
        const float grain = 1 - Smooth(0.25f, 0.45f, f1);
        // The cell's id chooses its mineral: below 0.3 dark, above 0.8 whitish, and between them
        // the ground shows through as the third.
        if (id < 0.3f)
            col = Mix(col, c.c, 0.85f * grain);
        else if (id > 0.8f)
            col = Mix(col, Hex(0xFFFFFF), 0.5f * grain);
        return col;
    });
}

// Five ripples down the tile, their phase shifted by slow noise. The ripple keeps the first mixing
// weight within 0.05..0.55, so neither tone shows pure before the grain is added.
void Sand(Ctx& c) {
    Paint(c, [&](float u, float v) {
        const float ripple = std::sin((v * 5 + 0.25f * c.noise.Fbm(u, v, 2, 3)) * kTau);
        const float grain = c.noise.Value(u, v, 128);
        return Mix(Mix(c.a, c.b, 0.3f + 0.25f * ripple), c.c, 0.25f * grain);
    });
}

void Paper(Ctx& c) {
    Paint(c, [&](float u, float v) {
        Rgb col = Mix(c.a, c.b, 0.3f * c.noise.Fbm(u, v, 4, 5));
        // Cubing suppresses the weaker turbulence, so only strong ridges show as fibres: 0.5
        // becomes 0.125.
        const float fibre = std::pow(c.noise.Turbulence(u, v, 16, 3), 3.0f);
        return Mix(col, c.c, 0.2f * fibre);
    });
}

void Canvas(Ctx& c) {
    Paint(c, [&](float u, float v) {
        const float warp = 0.5f + 0.5f * std::sin(u * kTau * 32);
        const float weft = 0.5f + 0.5f * std::sin(v * kTau * 32);
        // The two shares add up to 1, so weave stays in 0..1; the uneven split makes one thread
        // direction stand out.
        const float weave = (warp * 0.6f + weft * 0.4f);
        Rgb col = Mix(c.a, c.b, 0.4f * weave + 0.2f * c.noise.Fbm(u, v, 8, 3));
        return Mix(col, c.c, 0.15f * c.noise.Value(u, v, 128));
    });
}

// The same height field serves twice: low places are darkened as creases, and its slopes are lit
// through Lit.
void Leather(Ctx& c) {
    auto h = [&](float u, float v) {
        float f1, f2;
        c.noise.Cellular(u, v, 16, f1, f2);
        // f2 - f1 nears 0 where two cells meet, so the height is 0 in the creases and levels off
        // inside each cell from 0.25 on.
        return Smooth(0, 0.25f, f2 - f1);
    };
    Paint(c, [&](float u, float v) {
        Rgb col = Mix(c.a, c.b, 0.4f * c.noise.Fbm(u, v, 4, 3));
        col = Mix(col, c.c, 0.6f * (1 - h(u, v)));
        // Subtracting the 0.5 that Lit gives for flat ground means that only slopes change the
        // colour.
        return Mix(col, Hex(0xFFFFFF), 0.25f * (Lit(h, u, v, 2) - 0.5f));
    });
}

void Cork(Ctx& c) {
    Paint(c, [&](float u, float v) {
        float f1, f2, id;
        c.noise.Cellular(u, v, 24, f1, f2, &id);
        // The id is the same throughout a cell, so each granule gets one flat tone; the hard test
        // on f1 then puts a dark spot at its centre.
        Rgb col = Mix(c.a, c.b, id);
        if (f1 < 0.18f)
            col = Mix(col, c.c, 0.7f);
        return Mix(col, c.c, 0.3f * c.noise.Value(u, v, 128));
    });
}

// Cloudy ground with small pores: a pixel closer than 0.09 to a cell point is darkened, with a
// hard rim.
void Concrete(Ctx& c) {
    Paint(c, [&](float u, float v) {
        Rgb col = Mix(c.a, c.b, c.noise.Fbm(u, v, 4, 6));
        float f1, f2;
        c.noise.Cellular(u, v, 32, f1, f2);
        if (f1 < 0.09f)
            col = Mix(col, c.c, 0.6f);
        return col;
    });
}

void Rust(Ctx& c) {
    Paint(c, [&](float u, float v) {
        const float r = c.noise.Fbm(u, v, 4, 6);
        Rgb col = Ramp{c.a, c.b, c.c}(r);
        const float pits = c.noise.Value(u, v, 64);
        // The noise value is compared and not blended, so the pits have sharp edges; they use a
        // darker version of the darkest tone.
        return pits > 0.8f ? Mix(col, Scale(c.c, 0.6f), 0.6f) : col;
    });
}

void Clouds(Ctx& c) {
    Paint(c, [&](float u, float v) {
        const float f = c.noise.Fbm(u, v, 4, 6);
        // Noise below 0.35 is plain sky and above 0.85 full cloud; moving the two limits together
        // changes how much sky is covered.
        return Mix(c.c, c.a, Smooth(0.35f, 0.85f, f));
    });
}

void Water(Ctx& c) {
    Paint(c, [&](float u, float v) {
        // Shifting u by another noise before the lookup bends the light lines. They appear where
        // turbulence is near 0, since 1 - t is raised to the fifth power below.
        const float t = c.noise.Turbulence(u + 0.1f * c.noise.Fbm(u, v, 2, 2), v, 6, 3);
        Rgb col = Mix(c.b, c.c, c.noise.Fbm(u, v, 2, 3));
        return Mix(col, c.a, 0.75f * std::pow(1 - t, 5.0f));
    });
}

// Streaks come from noise stretched 32 times across v. The sheen makes one full turn along u and
// one along v, so it closes at all four edges.
void BrushedMetal(Ctx& c) {
    Paint(c, [&](float u, float v) {
        const float streak = c.noise.Fbm(u, v * 32, 2, 4);
        const float sheen = 0.5f + 0.5f * std::cos((u + v) * kTau);
        return Mix(Mix(c.b, c.a, sheen), c.c, 0.45f * streak);
    });
}

void Denim(Ctx& c) {
    Paint(c, [&](float u, float v) {
        // Adding u and v turns the threads diagonal, with 48 whole turns along each side.
        const float twill = 0.5f + 0.5f * std::sin((u + v) * kTau * 48);
        Rgb col = Mix(c.b, c.c, 0.5f * twill);
        col = Mix(col, c.a, 0.35f * std::pow(c.noise.Value(u, v * 8, 16), 3.0f));
        return Mix(col, c.a, 0.2f * c.noise.Fbm(u, v, 4, 3));
    });
}

void Stucco(Ctx& c) {
    auto h = [&](float u, float v) { return c.noise.Fbm(u, v, 8, 5); };
    Paint(c, [&](float u, float v) {
        const float light = Lit(h, u, v, 6);
        // Light in 0..1 maps to 0.3..1, so shaded slopes never reach the dark end of the ramp;
        // flat ground sits at 0.65.
        return Ramp{c.c, c.b, c.a}(0.3f + 0.7f * light);
    });
}

void Cobblestone(Ctx& c) {
    Paint(c, [&](float u, float v) {
        float f1, f2, id;
        c.noise.Cellular(u, v, 6, f1, f2, &id);
        const float edge = f2 - f1;
        Rgb stone = Mix(c.a, c.b, id);
        stone = Mix(stone, c.c, 0.3f * c.noise.Fbm(u, v, 8, 3));
        // The highlight grows away from the joints and towards the cell point, which makes the
        // stones look domed.
        stone = Mix(stone, Hex(0xFFFFFF), 0.2f * Smooth(0.1f, 0.6f, edge) * (1 - f1));
        return Mix(Scale(c.c, 0.7f), stone, Smooth(0.04f, 0.12f, edge));
    });
}

void Lava(Ctx& c) {
    Paint(c, [&](float u, float v) {
        float f1, f2;
        c.noise.Cellular(u, v, 8, f1, f2);
        const float crack = 1 - Smooth(0, 0.15f, f2 - f1);
        Rgb rock = Mix(c.c, Scale(c.c, 0.5f), c.noise.Fbm(u, v, 8, 4));
        // The crack value is used twice: it moves the glow from b at the rim to a in the middle,
        // and it lays that glow over the rock. At 0.5 the result is half rock and half an even
        // blend of a and b.
        return Mix(rock, Mix(c.b, c.a, crack), crack);
    });
}

void Moss(Ctx& c) {
    Paint(c, [&](float u, float v) {
        Rgb col = Ramp{c.c, c.b, c.a}(c.noise.Fbm(u, v, 8, 5));
        return Mix(col, c.a, 0.3f * std::pow(c.noise.Value(u, v, 128), 4.0f));
    });
}

void Ice(Ctx& c) {
    Paint(c, [&](float u, float v) {
        Rgb col = Mix(c.a, c.b, c.noise.Fbm(u, v, 4, 4));
        // Such a high power leaves only lines where turbulence is almost 0: 0.05 gives about 0.49,
        // 0.2 only about 0.04.
        const float crack = std::pow(1 - c.noise.Turbulence(u, v, 4, 4), 14.0f);
        return Mix(Mix(col, c.c, 0.2f * c.noise.Fbm(u, v, 16, 2)), Hex(0xFFFFFF), crack);
    });
}

void Malachite(Ctx& c) {
    Paint(c, [&](float u, float v) {
        float f1, f2;
        c.noise.Cellular(u, v, 3, f1, f2);
        // Rings around each cell point, one for every ninth of f1. Here the factor need not be
        // whole, because f1 itself repeats with the tile.
        const float bands = 0.5f + 0.5f * std::sin((f1 * 9 + c.noise.Fbm(u, v, 8, 3)) * kTau);
        return Ramp{c.c, c.b, c.a}(bands);
    });
}

// Chips in three colours on a pale ground. The one id sets both size and colour, so b chips are
// the smallest and the blended ones the largest.
void Terrazzo(Ctx& c) {
    const Rgb chips[3] = {c.b, c.c, Mix(c.b, c.c, 0.5f)};
    Paint(c, [&](float u, float v) {
        float f1, f2, id;
        c.noise.Cellular(u, v, 12, f1, f2, &id);
        Rgb col = Mix(c.a, Hex(0xFFFFFF), 0.2f * c.noise.Fbm(u, v, 16, 2));
        const float size = 0.2f + 0.25f * id;
        // The remainder matters only for an id of exactly 1, where int(id * 3) is 3 and would
        // index past the array; it wraps to 0.
        return f1 < size ? chips[int(id * 3) % 3] : col;
    });
}

void Plasma(Ctx& c) {
    Paint(c, [&](float u, float v) {
        const float t = std::sin(u * kTau * 2 + 3 * c.noise.Fbm(u, v, 2, 3)) +
                        std::sin(v * kTau * 3 + 2 * c.noise.Fbm(v, u, 2, 3));
        // The two sines add up to -2..2, scaled here to 0..1. The ramp reads the same both ways,
        // so a shows at both extremes and c in the middle.
        return Ramp{c.a, c.b, c.c, c.b, c.a}(0.5f + 0.25f * t);
    });
}

void SnakeSkin(Ctx& c) {
    Paint(c, [&](float u, float v) {
        float f1, f2, id;
        c.noise.Cellular(u, v, 10, f1, f2, &id);
        Rgb scale = Mix(c.a, c.b, id * 0.6f + 0.4f * f1);
        return Mix(c.c, scale, Smooth(0.03f, 0.1f, f2 - f1));
    });
}

void CarbonFibre(Ctx& c) {
    Paint(c, [&](float u, float v) {
        const int cu = int(u * 16), cv = int(v * 16);
        // Along a row the columns go 0, 1, 1, 0 and repeat, and the pattern flips every two rows,
        // which gives the stepped diagonal. Its period of 4 fits the 16 cells.
        const bool across = ((cu / 2) + (cv / 2) + cu) & 1;
        const float t = Fract((across ? u : v) * 16);
        // Half a sine wave over the cell: dark at both edges and brightest in the middle, like a
        // rounded strand.
        const float shade = std::sin(t * kTau / 2);
        return Mix(c.c, across ? c.a : c.b, 0.35f + 0.65f * shade);
    });
}

void Bark(Ctx& c) {
    Paint(c, [&](float u, float v) {
        const float ridges = c.noise.Turbulence(u * 1, v, 8, 4);
        // Clamped before squaring, so boosted noise above 1 cannot overshoot the mix.
        const float t = std::pow(Clamp01(c.noise.Fbm(u, v * 4, 4, 3) * 1.2f), 2.0f);
        return Mix(Mix(c.a, c.b, t), c.c, 1 - Smooth(0.05f, 0.4f, ridges));
    });
}

void BrickWall(Ctx& c) {
    Paint(c, [&](float u, float v) {
        const float row = v * 8;
        const int r = int(row);
        // Odd courses shift by half a brick. With eight courses, the shift still alternates where
        // the bottom meets the top.
        const float x = u * 4 + (r & 1) * 0.5f;
        const bool mortar = Fract(row) < 0.12f || Fract(x) < 0.04f;
        // On odd courses x runs from 0.5 to 4.5; & 3 turns brick 4 back into brick 0, so the brick
        // cut by the right edge keeps its colour on the left.
        const float id = c.noise.CellValue(int(x) & 3, r, 64);
        Rgb brick = Mix(c.a, c.b, id);
        brick = Mix(brick, c.c, 0.25f * c.noise.Fbm(u, v, 16, 3));
        return mortar ? Mix(Hex(0xBFB8AA), c.c, 0.2f * c.noise.Value(u, v, 64)) : brick;
    });
}

void Crumpled(Ctx& c) {
    auto h = [&](float u, float v) {
        float f1, f2;
        c.noise.Cellular(u, v, 8, f1, f2);
        return f1 + 0.3f * c.noise.Fbm(u, v, 8, 3);
    };
    Paint(c, [&](float u, float v) { return Ramp{c.c, c.b, c.a}(Lit(h, u, v, 4)); });
}

// The tones go into Ctx's a, b and c in this order.
struct Style {
    void (*make)(Ctx&);
    unsigned tones[3][3]; // per colourway: light, middle, dark
};

// Order matters: MakeTexture picks by position, so inserting, moving or removing an entry changes
// the pictures behind existing numbers.
const Style kStyles[] = {
    {Marble,
     {{0xF2EFEA, 0xD6D2C9, 0x6B6B6B},
      {0x2E2E2E, 0x1A1A1A, 0xC9C9C9},
      {0xE8D5C4, 0xC9A98B, 0x7A4E2D}}},
    {Wood,
     {{0xD9B382, 0x9C6B3C, 0x5B3A1E},
      {0x8A5A3B, 0x4E2E1A, 0x2A170B},
      {0xF0DDB9, 0xCDAE7E, 0x8F7048}}},
    {Granite,
     {{0xB8B3AE, 0x6E6A66, 0x1F1D1B},
      {0xC99A8A, 0x8C5A4E, 0x2B1A16},
      {0x5C6670, 0x2F353B, 0x0E1013}}},
    {Sand,
     {{0xF4E1B8, 0xE0C58F, 0xA8875A},
      {0xF0D9C8, 0xD9B39B, 0x9C7560},
      {0xE9E4D4, 0xCFC6AE, 0x8F876E}}},
    {Paper,
     {{0xFBF7EE, 0xE8DFC8, 0xA89A7A},
      {0xF6F6F4, 0xDADAD6, 0x9A9A96},
      {0xEFE3C8, 0xD6BE8E, 0x8B6B3C}}},
    {Canvas,
     {{0xEDE4D3, 0xCDBF9F, 0x7D6E52},
      {0xDCE3E8, 0xAAB7C2, 0x5A6772},
      {0xE9D8C8, 0xC2A48C, 0x6E5442}}},
    {Leather,
     {{0x8B5A2B, 0x6B4220, 0x2E1A0B},
      {0x3B2A22, 0x261A14, 0x0D0805},
      {0xA3342E, 0x7A1F1B, 0x2E0B09}}},
    {Cork,
     {{0xC89F6A, 0xA47A48, 0x5C3E1E},
      {0xD8B48A, 0xB98F5E, 0x6E4B28},
      {0xB98A5A, 0x8C623A, 0x4A2F16}}},
    {Concrete,
     {{0xBDBAB5, 0x9A9792, 0x55524D},
      {0xA7A9AC, 0x7F8286, 0x3E4043},
      {0xCFC8BC, 0xADA494, 0x645C4F}}},
    {Rust,
     {{0xD9823B, 0x8E3B12, 0x3A1A0C},
      {0xB0683A, 0x6D3A20, 0x5A5E62},
      {0xE6A04B, 0xA4501C, 0x4B2410}}},
    {Clouds,
     {{0xFFFFFF, 0xBFDFFF, 0x4D8FD9},
      {0xFFE8D6, 0xF7A072, 0x7B2D5B},
      {0xEDEDED, 0xA9B4C2, 0x4A5568}}},
    {Water,
     {{0xE8FBFF, 0x1C9CD8, 0x0B4F8A},
      {0xE8FFF6, 0x19A68B, 0x0A5A4A},
      {0xF0F4FF, 0x3B5BA5, 0x14214D}}},
    {BrushedMetal,
     {{0xE6E8EA, 0xA9ADB2, 0x6C7177},
      {0xF6E27A, 0xC9A227, 0x7A5C10},
      {0xF0B48C, 0xB86B45, 0x6E3A21}}},
    {Denim,
     {{0xDDE6F2, 0x2C4A78, 0x142640},
      {0xE4E4E4, 0x4A4A52, 0x1E1E24},
      {0xE6EEF6, 0x5D84B8, 0x2C4A78}}},
    {Stucco,
     {{0xFBF3E4, 0xE3D3B6, 0xA8926C},
      {0xF4F4F2, 0xD3D3CE, 0x8E8E88},
      {0xF9E0D2, 0xE0B39B, 0x9C6B55}}},
    {Cobblestone,
     {{0xA6A29A, 0x76726B, 0x2E2C29},
      {0xB59A7C, 0x8A6E52, 0x3B2C1E},
      {0x8C96A0, 0x5E6873, 0x22282E}}},
    {Lava,
     {{0xFFE36E, 0xFF6A00, 0x2A1A14},
      {0xD4F6FF, 0x3FA9F5, 0x10161F},
      {0xE8FF8A, 0x7ED321, 0x142010}}},
    {Moss,
     {{0xC5E384, 0x5E8C31, 0x1E3A12},
      {0xD8E8A8, 0x8FA64A, 0x3A4A1C},
      {0xA8D8B9, 0x3E7F5E, 0x123826}}},
    {Ice,
     {{0xF2FBFF, 0xBDE6F7, 0x6FB1D6},
      {0xF6F8FF, 0xCBD5F2, 0x8A9AD0},
      {0xF0FFFD, 0xBDEFE6, 0x6CC7B7}}},
    {Malachite,
     {{0x8FE3B0, 0x1E8C5A, 0x0A3D26},
      {0x9AD0F5, 0x1F6FB2, 0x0A2C4F},
      {0xF5C49A, 0xB5652A, 0x4F260C}}},
    {Terrazzo,
     {{0xF1ECE4, 0xD97D54, 0x3D5A80},
      {0xE9E6E0, 0x8A8F98, 0xC9A227},
      {0xF4EDE8, 0x5E9C76, 0xE08E9E}}},
    {Plasma,
     {{0xFF9A8B, 0xFF6A88, 0x6A3093},
      {0x43E97B, 0x38F9D7, 0x1E3C72},
      {0xFAD961, 0xF76B1C, 0x8E1E1E}}},
    {SnakeSkin,
     {{0xC8C08A, 0x7D7A45, 0x23220F},
      {0x9AA9A0, 0x56655C, 0x131A16},
      {0xD9B384, 0x8E6235, 0x2B1A0A}}},
    {CarbonFibre,
     {{0x4A4D52, 0x2E3034, 0x0C0D0F},
      {0x3D4A5C, 0x263140, 0x0A0E14},
      {0x5C4A4A, 0x3A2B2B, 0x120C0C}}},
    {Bark,
     {{0x8C6E52, 0x5A4332, 0x1E150E},
      {0xB8B0A4, 0x7F776C, 0x2C2824},
      {0x7A5A40, 0x4A3424, 0x140C06}}},
    {BrickWall,
     {{0xB5533C, 0x8A3324, 0x3A1A12},
      {0xC9A27E, 0xA07A56, 0x4A3420},
      {0x8A8F99, 0x5C616B, 0x22252B}}},
    {Crumpled,
     {{0xFFFFFF, 0xE6E2D8, 0x9A958A},
      {0xF2E6D0, 0xD4BE94, 0x8A7350},
      {0xE8EEF4, 0xB8C6D4, 0x6A7A8C}}},
};
constexpr int kStyleCount = sizeof kStyles / sizeof kStyles[0];

} // namespace

// Numbers run through all 27 styles in one colourway before the next: n = 47 is style 20,
// Terrazzo, in colourway 1. From n = 81 on, style and colourway repeat, but with another noise
// seed. n must not be negative.
Picture MakeTexture(int n) {
    const Style& style = kStyles[n % kStyleCount];
    const int variant = (n / kStyleCount) % 3;
    Picture p(kTextureSide, kTextureSide);
    // The seed depends on n alone, so a number gives the same noise on every run.
    const Noise noise(uint32_t(n) * 31u + 5u);
    const unsigned* t = style.tones[variant];
    Ctx c{p, noise, variant, Hex(t[0]), Hex(t[1]), Hex(t[2])};
    style.make(c);
    return p;
}

} // namespace ResGen
