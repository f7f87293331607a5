/*
 * Turns a gradient definition into an evenly spaced table of pixels. Build reduces the stops to
 * clamped knots and sorts them by position; Sample then walks each list once, the colours filling
 * b, g and r and the opacities a, before the table is mirrored if asked. At looks positions up in
 * the finished table, so Build has to run first.
 */
#include "qel/transform/QelGradientRamp.h"

#include <algorithm>
#include <cmath>

namespace {

// A stop reduced to what the sampling needs, its fields clamped to their ranges.
template <int N> struct Knot {
    double position;
    double midpoint; // 0..1
    double value[N];
};

template <int N> void SortKnots(std::vector<Knot<N>>& knots) {
    // Stable, so stops that share a position, some only after clamping, keep their list order; the
    // last of them wins at that position.
    std::stable_sort(knots.begin(), knots.end(),
                     [](const Knot<N>& a, const Knot<N>& b) { return a.position < b.position; });
}

// Samples the knots at entries evenly spaced positions over 0..4096, walking the segments
// between knots, and hands each entry's values to store(i, values).
template <int N, class Store>
void Sample(const std::vector<Knot<N>>& knots, const double (&fallback)[N], int entries,
            Store store) {
    const double step = double(kQelGradientLength) / (entries - 1);
    int i = 0;
    // The fills and the segment loop share i, so each entry is stored once, in ascending order.
    // The inclusive bound serves the last entry, which lies at 4096 and would stay unset without
    // it.
    auto fill = [&](const double* value, double upTo, bool inclusive) {
        for (; i < entries && (i * step < upTo || (inclusive && i * step <= upTo)); ++i)
            store(i, value);
    };
    if (knots.empty()) {
        fill(fallback, kQelGradientLength, true);
        return;
    }
    // Up to the first knot its value; a position on a knot takes the last knot there.
    fill(knots.front().value, knots.front().position, false);
    double v[N];
    for (size_t k = 0; k + 1 < knots.size(); ++k) {
        const Knot<N>& a = knots[k];
        const Knot<N>& b = knots[k + 1];
        // Two knots at one position make a hard step: there is nothing to blend between them, and
        // the division below would be by zero.
        if (b.position <= a.position)
            continue;
        const double inv = 1 / (b.position - a.position);
        for (; i < entries && i * step < b.position; ++i) {
            const double u = std::max(i * step - a.position, 0.0) * inv;
            const double f = a.midpoint == 0.5 ? u : QelMidpointBlend(u, a.midpoint);
            for (int c = 0; c < N; ++c)
                v[c] = a.value[c] + (b.value[c] - a.value[c]) * f;
            store(i, v);
        }
    }
    fill(knots.back().value, kQelGradientLength, true);
}

double ClampPosition(LONG p) {
    return std::clamp<double>(p, 0, kQelGradientLength);
}

double ClampMidpoint(LONG m) {
    return std::clamp<double>(m, 0, 100) / 100.0;
}

BYTE ToByte(double v) {
    return static_cast<BYTE>(std::clamp(v, 0.0, 255.0) + 0.5);
}

} // namespace

double QelMidpointBlend(double u, double m) {
    // The two early returns keep 0/0 out of the quotient, which would arise at u = 0 for m = 0 and
    // at u = 1 for m = 1. In between, u = 0.5 with m = 0.25 gives rise 0.375 and a result of 0.375
    // / 0.5 = 0.75.
    if (m <= 0)
        return u > 0 ? 1 : 0;
    if (m >= 1)
        return u >= 1 ? 1 : 0;
    const double rise = u * (1 - m);
    return rise / (rise + (1 - u) * m);
}

void CQelGradientRamp::Build(const CQelGradientColorsDefine& define, bool reverse, int entries) {
    entries = std::max(entries, 2);

    std::vector<Knot<3>> colors;
    for (int i = 0; i < define.GetColorStopCount(); ++i) {
        const QelGradientColorStop& s = define.GetColorStop(i);
        // The low byte comes first, so value[0] is blue: 0x00FF8000 becomes {0, 128, 255}.
        colors.push_back({ClampPosition(s.nPosition),
                          ClampMidpoint(s.nMidpoint),
                          {double(s.crColor & 0xFF), double((s.crColor >> 8) & 0xFF),
                           double((s.crColor >> 16) & 0xFF)}});
    }
    std::vector<Knot<1>> opacities;
    for (int i = 0; i < define.GetTransparencyStopCount(); ++i) {
        const QelGradientTransparencyStop& s = define.GetTransparencyStop(i);
        // 50 percent gives 127.5, which ToByte rounds to 128.
        const double alpha = std::min<double>(s.nOpacity, 100) * 255.0 / 100.0;
        opacities.push_back({ClampPosition(s.nPosition), ClampMidpoint(s.nMidpoint), {alpha}});
    }
    SortKnots(colors);
    SortKnots(opacities);

    m_Pixels.resize(static_cast<size_t>(entries));
    Pixel* out = m_Pixels.data();
    Sample(colors, {0.0, 0.0, 0.0}, entries, [out](int i, const double* v) {
        out[i].b = ToByte(v[0]);
        out[i].g = ToByte(v[1]);
        out[i].r = ToByte(v[2]);
    });
    Sample(opacities, {255.0}, entries, [out](int i, const double* v) { out[i].a = ToByte(v[0]); });
    if (reverse)
        std::reverse(m_Pixels.begin(), m_Pixels.end());
}

const CQelGradientRamp::Pixel& CQelGradientRamp::At(float t) const {
    if (!(t >= 0)) // also NaN
        t = 0;
    t = std::min(t, 1.0f);
    return m_Pixels[static_cast<size_t>(t * float(m_Pixels.size() - 1) + 0.5f)];
}
