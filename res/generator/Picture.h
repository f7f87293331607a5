// The generator's working picture: floating-point red, green and blue in 0..1, with the colour
// arithmetic the picture makers share.
#pragma once

#include "dib/DibHelpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ResGen {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb Hex(unsigned v) {
    return {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f};
}
inline Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb Scale(Rgb a, float k) {
    return {a.r * k, a.g * k, a.b * k};
}
inline Rgb Add(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
// Screen blend: lightens towards white.
inline Rgb Screen(Rgb a, Rgb b, float t) {
    const Rgb s{1 - (1 - a.r) * (1 - b.r), 1 - (1 - a.g) * (1 - b.g), 1 - (1 - a.b) * (1 - b.b)};
    return Mix(a, s, t);
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Smooth(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline float Fract(float v) {
    return v - std::floor(v);
}

// A colour ramp through evenly spaced stops.
class Ramp {
public:
    Ramp(std::initializer_list<Rgb> stops) : m_stops(stops) {}
    explicit Ramp(std::vector<Rgb> stops) : m_stops(std::move(stops)) {}
    Rgb operator()(float t) const {
        if (m_stops.size() == 1)
            return m_stops[0];
        t = Clamp01(t) * float(m_stops.size() - 1);
        const size_t i = std::min(size_t(t), m_stops.size() - 2);
        return Mix(m_stops[i], m_stops[i + 1], t - float(i));
    }

private:
    std::vector<Rgb> m_stops;
};

class Picture {
public:
    Picture(int width, int height) : m_w(width), m_h(height), m_px(size_t(width) * height) {}

    int Width() const { return m_w; }
    int Height() const { return m_h; }
    Rgb& At(int x, int y) { return m_px[size_t(y) * m_w + x]; }
    const Rgb& At(int x, int y) const { return m_px[size_t(y) * m_w + x]; }
    // The pixel at wrapped coordinates.
    Rgb& Wrap(int x, int y) {
        x %= m_w;
        y %= m_h;
        return At(x < 0 ? x + m_w : x, y < 0 ? y + m_h : y);
    }

    // Paints every pixel with shade(x, y), given pixel-centre coordinates; supersampled n x n.
    template <class Shade> void Fill(Shade shade, int n = 1) {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x) {
                Rgb sum;
                for (int j = 0; j < n; ++j)
                    for (int i = 0; i < n; ++i)
                        sum = Add(sum, shade(x + (i + 0.5f) / n, y + (j + 0.5f) / n));
                At(x, y) = Scale(sum, 1.0f / float(n * n));
            }
    }

    // Blends colour over the pixel by t (0..1), with wrap-around.
    void Blend(int x, int y, Rgb c, float t) {
        Rgb& p = Wrap(x, y);
        p = Mix(p, c, Clamp01(t));
    }

    // A soft-edged disc blended over the picture (edges wrap when wrap is set).
    void Disc(float cx, float cy, float radius, Rgb c, float opacity, float softness, bool wrap);

    // 24-bit packed DIB of the picture.
    DibPtr ToDib() const;

private:
    int m_w, m_h;
    std::vector<Rgb> m_px;
};

} // namespace ResGen
