/*
 * Turns integer lattice coordinates into repeatable pseudo-random numbers and builds smooth,
 * layered and cellular noise from them. Hash is the root: CellValue, Gradient and Cellular wrap
 * their coordinates before calling it, so opposite edges of a tile see the same lattice. Value
 * blends CellValue corners, while Fbm and Turbulence sum Gradient at doubling frequencies. The
 * methods only read the seed, so calls may come in any order.
 */
#include "res/generator/Noise.h"

#include <algorithm>
#include <cmath>

namespace ResGen {

namespace {

float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// The remainder keeps the sign of i in C++, so -1 with n = 8 gives -1 and is lifted to 7. n must
// be positive.
int Wrap(int i, int n) {
    i %= n;
    return i < 0 ? i + n : i;
}

} // namespace

// The salt separates uses of one lattice point: 1 for cell values, 2 for gradient angles, 3 for
// cell points, 4 for their ids. Unsigned overflow is intended.
uint32_t Noise::Hash(int x, int y, uint32_t salt) const {
    uint32_t h = m_seed * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(y) * 0xC2B2AE3Du ^
                 salt * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float Noise::CellValue(int ix, int iy, int cells) const {
    // A float holds 24 bits exactly, so the result stays below 1.
    return (Hash(Wrap(ix, cells), Wrap(iy, cells), 1) & 0xFFFFFF) / float(0x1000000);
}

float Noise::Value(float u, float v, int cells) const {
    const float x = u * cells, y = v * cells;
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const float fx = Fade(x - ix), fy = Fade(y - iy);
    const float a = CellValue(ix, iy, cells), b = CellValue(ix + 1, iy, cells);
    const float c = CellValue(ix, iy + 1, cells), d = CellValue(ix + 1, iy + 1, cells);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float Noise::Gradient(float u, float v, int cells) const {
    const float x = u * cells, y = v * cells;
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const float fx = x - ix, fy = y - iy;
    // The hash picks a unit vector's angle; the result is its dot product with the offset from
    // that corner.
    auto corner = [&](int cx, int cy, float dx, float dy) {
        const uint32_t h = Hash(Wrap(ix + cx, cells), Wrap(iy + cy, cells), 2);
        const float a = (h & 0xFFFF) / 65536.0f * 6.2831853f;
        return std::cos(a) * dx + std::sin(a) * dy;
    };
    const float n00 = corner(0, 0, fx, fy), n10 = corner(1, 0, fx - 1, fy);
    const float n01 = corner(0, 1, fx, fy - 1), n11 = corner(1, 1, fx - 1, fy - 1);
    const float sx = Fade(fx), sy = Fade(fy);
    const float top = n00 + (n10 - n00) * sx, bottom = n01 + (n11 - n01) * sx;
    return (top + (bottom - top) * sy) * 1.4142f;
}

float Noise::Fbm(float u, float v, int cells, int octaves, float gain) const {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Shifting keeps the cell count whole, so each octave still tiles.
        sum += amp * Gradient(u, v, cells << o);
        norm += amp;
        amp *= gain;
    }
    return std::clamp(0.5f + 0.5f * sum / norm * 1.6f, 0.0f, 1.0f);
}

float Noise::Turbulence(float u, float v, int cells, int octaves) const {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * std::fabs(Gradient(u, v, cells << o));
        norm += amp;
        amp *= 0.5f;
    }
    return std::clamp(sum / norm * 1.8f, 0.0f, 1.0f);
}

void Noise::Cellular(float u, float v, int cells, float& f1, float& f2, float* id) const {
    const float x = u * cells, y = v * cells;
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    f1 = f2 = 1e9f;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            // Only the hash uses wrapped indices; the point keeps its unwrapped position, so
            // distances stay right across the seam.
            const int wx = Wrap(ix + i, cells), wy = Wrap(iy + j, cells);
            const uint32_t h = Hash(wx, wy, 3);
            const float px = ix + i + (h & 0xFFFF) / 65536.0f;
            const float py = iy + j + (h >> 16) / 65536.0f;
            const float d = std::hypot(px - x, py - y);
            if (d < f1) {
                f2 = f1;
                f1 = d;
                if (id)
                    *id = (Hash(wx, wy, 4) & 0xFFFF) / 65536.0f;
            } else if (d < f2) {
                f2 = d;
            }
        }
}

} // namespace ResGen
