// Tileable motifs: each is a function of the position in the tile (u, v in 0..1) giving the
// layer there (0 ground, 1 motif, 2 accent); drawn anti-aliased in two colourings.
#include "res/generator/Makers.h"
#include "res/generator/Schemes.h"

#include <numbers>

namespace ResGen {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Distance between tile positions, the shorter way round.
float WrapDist(float u, float v, float cu, float cv) {
    float du = std::fabs(u - cu), dv = std::fabs(v - cv);
    // With u = 0.9 and cu = 0 the direct distance is 0.9, but 0.1 across the edge. This holds only
    // for positions within 0..1.
    du = std::min(du, 1 - du);
    dv = std::min(dv, 1 - dv);
    return std::hypot(du, dv);
}

int Checker(float u, float v) {
    return (int(u * 2) + int(v * 2)) & 1;
}
int Stripes(float u, float v) {
    // The sum grows by 2 when u or v crosses the tile, a whole number of periods, so the diagonal
    // stripes join at the edges.
    return Fract((u + v) * 2) < 0.5f;
}
int Polka(float u, float v) {
    return WrapDist(u, v, 0.5f, 0.5f) < 0.22f || WrapDist(u, v, 0, 0) < 0.22f;
}
int Argyle(float u, float v) {
    // True within 0.015 of a whole u + v or u - v: thin accent lines along the diagonals, crossing
    // in the middle of the diamond tested below. They come first so that they lie over it.
    if (std::fabs(Fract(u + v) - 0.5f) > 0.485f || std::fabs(Fract(u - v) - 0.5f) > 0.485f)
        return 2;
    return std::fabs(u - 0.5f) + std::fabs(v - 0.5f) < 0.5f;
}
int Chevron(float u, float v) {
    // The inner term is a triangle wave of height 0.5 along u, which shifts the horizontal stripes
    // up and down by a quarter of the tile.
    return Fract(v * 2 + std::fabs(Fract(u * 2) - 0.5f)) < 0.5f;
}
int Waves(float u, float v) {
    return Fract(v * 3 + 0.15f * std::sin(u * kTau)) < 0.45f;
}
int Scales(float u, float v) {
    // Rows of half-overlapping circles, later rows over earlier ones.
    int layer = 0;
    // The loops start before the tile and run past it so that circles centred outside still cover
    // its edges. Each hit overwrites the layer, even with 0, which lets a later row hide the rims
    // beneath it. A distance of 0.47 gives the accent rim, 0.4 the motif and 0.2 the ground.
    for (int j = -1; j <= 4; ++j) {
        const float cy = j * 0.5f, ox = (j & 1) * 0.5f;
        for (int i = -1; i <= 2; ++i) {
            const float d = std::hypot(u - (i + ox), v - cy);
            if (d < 0.5f)
                layer = d > 0.44f ? 2 : (d > 0.3f ? 1 : 0);
        }
    }
    return layer;
}
int Bricks(float u, float v) {
    const float row = v * 4;
    // Odd rows shift by half a brick. The row count is even, so the shift also alternates across
    // the top and bottom seam.
    const float x = u * 2 + (int(row) & 1) * 0.5f;
    return (Fract(row) < 0.1f || Fract(x) < 0.05f) ? 1 : 0;
}
int Hexagons(float u, float v) {
    // Two hexagon columns across the tile, three rows of half-offset hexagons down it.
    const float x = u * 2 * 1.7320508f, y = v * 3;
    float best = 1e9f, second = 1e9f;
    for (int j = -1; j <= 3; ++j)
        for (int i = -1; i <= 3; ++i) {
            // Neighbouring centres are 1.732 apart both within a row and between rows, which makes
            // the cells regular hexagons.
            const float hx = (i + (j & 1) * 0.5f) * 1.7320508f, hy = j * 1.5f;
            const float d = std::hypot(x - hx, y - hy);
            if (d < best)
                second = best, best = d;
            else if (d < second)
                second = d;
        }
    // The two nearest centres are almost equally far only near a shared side, so a small
    // difference marks the outline.
    return (second - best) < 0.12f ? 1 : 0;
}
int Triangles(float u, float v) {
    const float fu = Fract(u * 2), fv = Fract(v * 2);
    return ((int(u * 2) + int(v * 2)) & 1) ? fu > fv : fu + fv < 1;
}
int Crosses(float u, float v) {
    const float du = std::fabs(u - 0.5f), dv = std::fabs(v - 0.5f);
    return (du < 0.07f && dv < 0.25f) || (dv < 0.07f && du < 0.25f);
}
int Stars(float u, float v) {
    const float a = std::atan2(v - 0.5f, u - 0.5f) + kTau / 4, r = std::hypot(u - 0.5f, v - 0.5f);
    // k is 1 at five evenly spaced angles and falls to 0 halfway between them, so the radius runs
    // from 0.30 at the tips to 0.13 in the notches. The quarter turn added to the angle points one
    // tip towards v = 0.
    const float k = std::fabs(Fract(a / kTau * 5) - 0.5f) * 2;
    if (r < 0.13f + 0.17f * k * k)
        return 1;
    return WrapDist(u, v, 0, 0) < 0.05f ? 2 : 0;
}
int Rings(float u, float v) {
    const float r = std::hypot(u - 0.5f, v - 0.5f);
    if (r > 0.48f)
        return 0;
    return Fract(r * 8) < 0.5f ? 1 : 2;
}
int Grid(float u, float v) {
    const float du = std::min(u, 1 - u), dv = std::min(v, 1 - v);
    if (du < 0.03f || dv < 0.03f)
        return 1;
    return (std::fabs(u - 0.5f) < 0.01f || std::fabs(v - 0.5f) < 0.01f) ? 2 : 0;
}
int Basket(float u, float v) {
    const bool across = (int(u * 2) + int(v * 2)) & 1;
    // Stripes run along u in cells marked across and along v in the others, three to a cell, which
    // gives the woven look.
    const float f = Fract((across ? v : u) * 2 * 3);
    return f < 0.15f ? 2 : (across ? 1 : 0);
}
int Tartan(float u, float v) {
    auto band = [](float t) {
        if (t > 0.1f && t < 0.35f)
            return 2;
        if (t > 0.55f && t < 0.6f)
            return 3;
        return t > 0.7f && t < 0.8f ? 1 : 0;
    };
    const int bu = band(u), bv = band(v);
    // Twill: alternate threads show the warp or the weft.
    const bool warp = Fract((u + v) * 32) < 0.5f;
    const int b = warp ? bu : bv;
    // Code 3, the thin stripe, shares colour 1; the result must stay a valid layer index.
    return b == 3 ? 1 : (b == 2 ? 2 : b);
}
int Quatrefoil(float u, float v) {
    const float r = 0.3f;
    const bool in = WrapDist(u, v, 0.5f, 0) < r || WrapDist(u, v, 0, 0.5f) < r;
    return in ? 1 : (WrapDist(u, v, 0.5f, 0.5f) < 0.08f ? 2 : 0);
}
int Zigzag(float u, float v) {
    const float tri = std::fabs(Fract(u * 2) - 0.5f) * 0.5f;
    const float f = Fract(v * 2 + tri);
    return f < 0.12f ? 1 : (f > 0.45f && f < 0.5f ? 2 : 0);
}
int Pyramids(float u, float v) {
    // Each quarter of the tile a square stud lit from the top left.
    const float fu = Fract(u * 2) - 0.5f, fv = Fract(v * 2) - 0.5f;
    if (std::max(std::fabs(fu), std::fabs(fv)) > 0.44f)
        return 2;
    // The diagonals split the stud into four facets. Those towards smaller v and smaller u take
    // the ground layer, the other two the motif.
    if (fv < -std::fabs(fu) || fu < -std::fabs(fv))
        return 0;
    return 1;
}
int Flowers(float u, float v) {
    auto flower = [](float du, float dv, float size) {
        const float a = std::atan2(dv, du), r = std::hypot(du, dv);
        if (r < size * 0.3f)
            return 2;
        // The absolute cosine peaks five times in a turn, giving five petals that reach the full
        // size and narrow to 0.6 of it.
        return r < size * (0.6f + 0.4f * std::fabs(std::cos(a * 2.5f))) ? 1 : 0;
    };
    if (int f = flower(u - 0.5f, v - 0.5f, 0.3f))
        return f;
    // Offsets are taken from the nearest corner, so the quarters of the small flower meet when
    // tiles are laid side by side.
    float du = u < 0.5f ? u : u - 1, dv = v < 0.5f ? v : v - 1;
    return flower(du, dv, 0.16f);
}
int Squares(float u, float v) {
    const float m = std::max(std::fabs(u - 0.5f), std::fabs(v - 0.5f));
    // Concentric square bands: m = 0.1 falls in band 0, the accent centre, m = 0.2 in band 1, the
    // motif, and m = 0.3 in band 2, the ground.
    const int band = int(m * 8);
    return band % 2 ? 1 : (band == 0 ? 2 : 0);
}
int Hearts(float u, float v) {
    // Heart of two circles and a triangle, centred in the tile.
    const float x = std::fabs(u - 0.5f), y = v - 0.45f;
    if (std::hypot(x - 0.12f, y + 0.08f) < 0.14f)
        return 1;
    return (y > -0.1f && y < 0.28f && x < (0.28f - y) * 0.9f) ? 1 : 0;
}
int Lattice(float u, float v) {
    const float a = std::fabs(Fract(u + v) - 0.5f), b = std::fabs(Fract(u - v) - 0.5f);
    if (a > 0.46f || b > 0.46f)
        return 1;
    return std::hypot(u - 0.5f, v - 0.5f) < 0.07f ? 2 : 0;
}

// A motif and its tile size in pixels. The function must return 0, 1 or 2, since MakePattern uses
// the result unchecked as a colour index.
struct Motif {
    int (*layer)(float, float);
    int width, height;
};

// The position in this table decides which n gives which motif, so inserting or reordering entries
// changes existing pictures. The 52 by 45 size closely matches the proportions of the hexagon
// lattice, 3.464 to 3.
const Motif kMotifs[] = {
    {Checker, 32, 32},    {Stripes, 32, 32},   {Polka, 32, 32},    {Argyle, 48, 48},
    {Chevron, 48, 48},    {Waves, 48, 48},     {Scales, 32, 32},   {Bricks, 64, 32},
    {Hexagons, 52, 45},   {Triangles, 32, 32}, {Crosses, 24, 24},  {Stars, 40, 40},
    {Rings, 48, 48},      {Grid, 32, 32},      {Basket, 48, 48},   {Tartan, 64, 64},
    {Quatrefoil, 40, 40}, {Zigzag, 32, 32},    {Pyramids, 48, 48}, {Flowers, 48, 48},
    {Squares, 48, 48},    {Hearts, 40, 40},    {Lattice, 32, 32},
};
constexpr int kMotifCount = sizeof kMotifs / sizeof kMotifs[0];

} // namespace

// n runs through the motifs first and then starts again with the next colouring. With 23 motifs, n
// = 23 is Checker again, now on the dark ground and with scheme index 161 + 5 = 166, reduced to
// the number of schemes. n must not be negative.
Picture MakePattern(int n) {
    const Motif& m = kMotifs[n % kMotifCount];
    const int colouring = n / kMotifCount;
    const Scheme& s = Schemes()[(n * 7 + colouring * 5) % Schemes().size()];
    const Rgb colours[2][3] = {{s.light, s.mid, s.dark}, {s.dark, s.accent, s.light}};
    const Rgb* c = colours[colouring & 1];
    Picture p(m.width, m.height);
    // Dividing by the tile size gives the motif its 0..1 position; averaging 16 samples per pixel
    // smooths the edges between layers.
    p.Fill([&](float x, float y) { return c[m.layer(x / m.width, y / m.height)]; }, 4);
    return p;
}

} // namespace ResGen
