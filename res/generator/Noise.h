// Deterministic noise for the generator: a linear congruential sequence, and lattice noises
// that repeat with a whole number of cells across the picture, so textures tile seamlessly.
#pragma once

#include <cstdint>

namespace ResGen {

// The classic generator (multiplier 214013, increment 2531011, bits 16..30).
class Lcg {
public:
    explicit Lcg(uint32_t seed) : m_state(seed) {}
    int Next() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFF);
    }
    float Unit() { return Next() / 32768.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    int Below(int n) { return Next() % n; }

private:
    uint32_t m_state;
};

class Noise {
public:
    explicit Noise(uint32_t seed) : m_seed(seed) {}

    // Smooth value noise in 0..1 at (u, v) in tile units (0..1 repeats), cells x cells lattice.
    float Value(float u, float v, int cells) const;
    // Gradient noise in about -1..1, same repetition.
    float Gradient(float u, float v, int cells) const;
    // Sum of octaves of gradient noise, from cells doubling each octave, mapped to 0..1.
    float Fbm(float u, float v, int cells, int octaves, float gain = 0.5f) const;
    // Sum of absolute octaves (ridged, turbulent), 0..1.
    float Turbulence(float u, float v, int cells, int octaves) const;
    // Distances to the nearest and second nearest of one jittered point per cell (in cells),
    // and a value in 0..1 fixed for the nearest point.
    void Cellular(float u, float v, int cells, float& f1, float& f2, float* id = nullptr) const;
    // A value in 0..1 fixed for the cell of the lattice.
    float CellValue(int ix, int iy, int cells) const;

private:
    uint32_t Hash(int x, int y, uint32_t salt) const;

    uint32_t m_seed;
};

} // namespace ResGen
