// Banner backgrounds: twenty styles, each drawn in several colour schemes.
#include "res/generator/Makers.h"
#include "res/generator/Noise.h"
#include "res/generator/Schemes.h"

#include <numbers>

namespace ResGen {

namespace {

constexpr float kW = kBackgroundWidth;
constexpr float kH = kBackgroundHeight;
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Passed by value, but its references lead to the one picture and the one generator of the running
// MakeBackground call. Each draw from rnd advances the shared sequence, so adding, removing or
// moving a draw in a style changes everything drawn after it.
struct Ctx {
    Picture& p;
    const Scheme& s;
    Lcg& rnd;
    const Noise& noise;
    int variant;
};

// Callers may scale x to use only part of the ramp: x * 0.7 stops at position 0.7 on the right
// edge, short of the full light colour.
Rgb Across(const Scheme& s, float x) {
    return Ramp{s.dark, s.mid, s.light}(x / kW);
}

void Glossy(Ctx c) {
    c.p.Fill(
        [&](float x, float y) {
            const float t = y / kH;
            Rgb col = Mix(c.s.mid, c.s.dark, Smooth(0, 1, t));
            col = Mix(col, c.s.dark, 0.35f * std::fabs(x / kW - 0.5f));
            // The highlight's weight falls from 0.42 at the top to about 0.185 at 47% of the
            // height and then stops at once, which gives the gloss its hard lower edge.
            if (t < 0.47f)
                col = Screen(col, c.s.light, 0.42f - 0.5f * t);
            if (y < 1)
                col = Mix(col, c.s.accent, 0.6f);
            return col;
        },
        2);
}

void Streaks(Ctx c) {
    const float phase = c.rnd.Range(0, kTau);
    c.p.Fill([&](float x, float y) {
        Rgb col = Ramp{c.s.dark, c.s.mid, c.s.mid, c.s.light}(x / kW);
        // Constant along sloping lines: ten rows further down, the same value lies 18 pixels
        // further left.
        const float d = (x + y * 1.8f) / kW;
        // The sine is first brought into 0 to 1, so pow never gets a negative base. The power then
        // narrows the bands: halfway up, 0.5 becomes about 0.016.
        const float band = std::pow(0.5f + 0.5f * std::sin(d * kTau * 3 + phase), 6.0f);
        const float fine = std::pow(0.5f + 0.5f * std::sin(d * kTau * 11 + phase * 2), 10.0f);
        return Screen(col, c.s.light, 0.22f * band + 0.1f * fine);
    });
}

void DiagonalStripes(Ctx c) {
    const float width = 10.0f + 4 * c.variant;
    c.p.Fill(
        [&](float x, float y) {
            Rgb col = Mix(c.s.mid, c.s.dark, y / kH * 0.6f);
            const float f = Fract((x + y) / width);
            // Rises near 0.45 and falls again near 1, so about half of each period is lit, with
            // soft edges on both sides. At f = 0.7 the first term is 1 and the second 0.
            const float stripe = Smooth(0.45f, 0.5f, f) - Smooth(0.95f, 1.0f, f);
            col = Mix(col, c.s.light, 0.13f * stripe);
            // 0 in the middle and 1 at either end; squared below, it darkens by 0.45 at the ends
            // but only by about 0.11 halfway out.
            const float edge = std::fabs(x / kW - 0.5f) * 2;
            return Mix(col, c.s.dark, 0.45f * edge * edge);
        },
        3);
}

void Bokeh(Ctx c) {
    c.p.Fill([&](float x, float y) { return Mix(Across(c.s, x * 0.7f), c.s.dark, y / kH * 0.4f); });
    for (int i = 0; i < 34; ++i) {
        // Squaring the random number favours small discs: 0.5 gives a radius of 9, in a range from
        // 3 to 27.
        const float r = 3 + std::pow(c.rnd.Unit(), 2.0f) * 24;
        const Rgb col = Mix(c.s.light, c.s.accent, c.rnd.Unit());
        c.p.Disc(c.rnd.Range(0, kW), c.rnd.Range(-8, kH + 8), r, col, c.rnd.Range(0.08f, 0.32f),
                 std::max(1.0f, r * c.rnd.Range(0.1f, 0.5f)), false);
    }
}

void Waves(Ctx c) {
    struct Wave {
        float base, amp, len, phase, amp2, len2;
    };
    Wave waves[4];
    // The base lines sit at 0.3, 0.47, 0.64 and 0.81 of the height. Values in braces are evaluated
    // left to right, which fixes the order of the random draws.
    for (int k = 0; k < 4; ++k)
        waves[k] = {kH * (0.3f + 0.17f * k), c.rnd.Range(4, 10), c.rnd.Range(180, 420),
                    c.rnd.Range(0, kTau),    c.rnd.Range(1, 4),  c.rnd.Range(60, 120)};
    c.p.Fill(
        [&](float x, float y) {
            Rgb col = Mix(c.s.mid, c.s.dark, y / kH);
            for (int k = 0; k < 4; ++k) {
                const Wave& w = waves[k];
                const float cy = w.base + w.amp * std::sin(x / w.len * kTau + w.phase) +
                                 w.amp2 * std::sin(x / w.len2 * kTau);
                // The tint adds up: a pixel below all four curves is mixed four times, so the
                // picture gets denser downwards. The accent's share of the tint grows from 0 to a
                // half with k.
                if (y > cy)
                    col = Mix(col, Mix(c.s.light, c.s.accent, k / 6.0f), 0.16f);
                col = Mix(col, c.s.light, 0.45f * (1 - Smooth(0, 1.1f, std::fabs(y - cy))));
            }
            return col;
        },
        2);
}

void Sunburst(Ctx c) {
    const float cx = c.rnd.Range(0.2f, 0.8f) * kW, cy = c.rnd.Range(0.2f, 1.0f) * kH;
    // Must stay a whole number. The angle jumps by one full turn where atan2 wraps round, and only
    // a whole number of rays makes the pattern meet there without a seam.
    const int rays = 18 + 6 * c.variant;
    c.p.Fill(
        [&](float x, float y) {
            // Both distances are divided by the width, which keeps the glow circular on a wide
            // banner. r reaches 1 at about 0.45 of the width from the centre, where the rays have
            // faded out as well.
            const float r = std::hypot((x - cx) / kW, (y - cy) / kW) * 2.2f;
            Rgb col = Ramp{c.s.light, c.s.mid, c.s.dark}(r);
            const float a = std::atan2(y - cy, x - cx) / kTau;
            const float ray =
                Smooth(0.47f, 0.53f, Fract(a * rays)) - Smooth(0.97f, 1.0f, Fract(a * rays));
            return Mix(col, c.s.light, 0.12f * ray * (1 - Clamp01(r)));
        },
        3);
}

void Clouds(Ctx c) {
    c.p.Fill([&](float x, float y) {
        Rgb col = Mix(c.s.mid, c.s.light, y / kH * 0.8f);
        // Dividing x and y by the same length keeps the noise from being stretched along the
        // banner.
        const float f = c.noise.Fbm(x / kW, y / kW, 6, 5);
        // Noise below 0.48 leaves plain sky and above 0.78 gives full cloud; the values between
        // form the soft borders.
        const float cloud = Smooth(0.48f, 0.78f, f);
        const float shade = c.noise.Fbm(x / kW + 0.01f, y / kW + 0.02f, 6, 4);
        return Mix(col, Mix(Hex(0xFFFFFF), c.s.light, 0.35f * shade), 0.92f * cloud);
    });
}

void Halftone(Ctx c) {
    const float step = 7 + c.variant;
    c.p.Fill(
        [&](float x, float y) {
            Rgb col = Mix(c.s.dark, c.s.mid, x / kW);
            const int row = int(std::floor(y / step));
            // Odd rows are shifted by half a step. With step 7, the point (5, 10) falls in row 1,
            // gets ox 3.5 and belongs to the dot centred at (7, 10.5).
            const float ox = (row % 2) * step / 2;
            const float gx = (std::floor((x - ox) / step) + 0.5f) * step + ox;
            const float gy = (row + 0.5f) * step;
            // Taken from the dot's centre and not from x, so every pixel of a cell agrees on the
            // radius and the dot stays round.
            const float size = 0.5f + 0.5f * std::sin(gx / kW * kTau * 1.5f);
            const float r = step * 0.48f * size;
            const float d = std::hypot(x - gx, y - gy);
            return Mix(col, c.s.light, 0.45f * (1 - Smooth(r - 0.5f, r + 0.5f, d)));
        },
        3);
}

void TechGrid(Ctx c) {
    const float cell = 12;
    const float gx = c.rnd.Range(0.2f, 0.8f) * kW;
    c.p.Fill(
        [&](float x, float y) {
            const float glow = std::exp(-std::pow((x - gx) / (kW * 0.3f), 2.0f));
            Rgb col = Mix(c.s.dark, c.s.mid, 0.6f * glow);
            // Distance to the nearest multiple of cell. For x = 13: 13 / 12 + 0.5 has the fraction
            // 0.583, which is 0.083 from the middle, and times 12 that is 1 pixel.
            const float lx = std::fabs(Fract(x / cell + 0.5f) - 0.5f) * cell;
            const float ly = std::fabs(Fract(y / cell + 0.5f) - 0.5f) * cell;
            const float line = 1 - Smooth(0, 0.9f, std::min(lx, ly));
            return Mix(col, c.s.accent, (0.1f + 0.15f * glow) * line);
        },
        2);
    for (int i = 0; i < 26; ++i) {
        // Rounded to whole cells, so the nodes land exactly on crossings of the grid lines.
        const float x = std::round(c.rnd.Range(0, kW / cell)) * cell;
        const float y = std::round(c.rnd.Range(0, kH / cell)) * cell;
        c.p.Disc(x, y, 1.6f, c.s.accent, 0.9f, 0.6f, false);
        c.p.Disc(x, y, 5, c.s.accent, 0.15f, 3, false);
    }
}

void NightSky(Ctx c) {
    c.p.Fill([&](float x, float y) {
        Rgb col = Mix(Scale(c.s.dark, 0.6f), c.s.dark, y / kH);
        const float neb = c.noise.Fbm(x / kW, y / kW, 5, 5);
        return Mix(col, c.s.accent, 0.35f * Smooth(0.5f, 0.9f, neb));
    });
    for (int i = 0; i < 150; ++i) {
        // Cubing makes bright stars rare: 0.5 becomes 0.125. The same b sets radius and opacity,
        // so the brighter stars are also the larger ones.
        const float b = std::pow(c.rnd.Unit(), 3.0f);
        c.p.Disc(c.rnd.Range(0, kW), c.rnd.Range(0, kH), 0.4f + b * 0.9f, Hex(0xFFFFFF),
                 0.4f + 0.6f * b, 0.5f, false);
    }
}

void Spotlight(Ctx c) {
    const float cx = kW * c.rnd.Range(0.3f, 0.7f);
    c.p.Fill([&](float x, float y) {
        const float r = std::hypot((x - cx) / (kW * 0.5f), (y - kH * 0.5f) / (kH * 1.1f));
        // Subtracting 0.5 lets the grain darken as well as lighten, by at most 0.015 for noise
        // between 0 and 1.
        const float grain = (c.noise.Value(x / kW, y / kW, 256) - 0.5f) * 0.03f;
        const Rgb col = Ramp{c.s.light, c.s.mid, c.s.dark}(r * 0.9f);
        return Add(col, Rgb{grain, grain, grain});
    });
}

void Bubbles(Ctx c) {
    c.p.Fill([&](float x, float y) { return Mix(c.s.mid, c.s.dark, y / kH); });
    for (int i = 0; i < 22; ++i) {
        const float r = c.rnd.Range(3, 16), cx = c.rnd.Range(0, kW), cy = c.rnd.Range(0, kH);
        // The box reaches 2 pixels beyond the radius, enough for the ring, which fades out 1.2
        // pixels from the rim.
        for (int y = int(cy - r - 2); y <= int(cy + r + 2); ++y)
            for (int x = int(cx - r - 2); x <= int(cx + r + 2); ++x) {
                // Bubbles may hang over the border; the parts outside are skipped before Blend
                // gets their coordinates.
                if (x < 0 || y < 0 || x >= kBackgroundWidth || y >= kBackgroundHeight)
                    continue;
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                const float ring = 1 - Smooth(0, 1.2f, std::fabs(d - r));
                // The filling grows from 0.07 at the centre to 0.17 at the rim, so the bubble
                // looks hollow.
                const float inside = d < r ? 0.07f + 0.1f * (d / r) * (d / r) : 0;
                c.p.Blend(x, y, c.s.light, 0.55f * ring + inside);
            }
        c.p.Disc(cx - r * 0.4f, cy - r * 0.45f, r * 0.18f, Hex(0xFFFFFF), 0.6f, r * 0.1f, false);
    }
}

void Swoosh(Ctx c) {
    struct Arc {
        float cx, cy, r, w;
    };
    Arc arcs[5];
    for (Arc& a : arcs) {
        a.r = c.rnd.Range(300, 900);
        a.cx = c.rnd.Range(0, kW);
        // Puts the circle's centre below the picture so that its top, cy - r, lies 10 to 55 pixels
        // above the bottom edge, whatever the radius.
        a.cy = kH + a.r - c.rnd.Range(10, 55);
        a.w = c.rnd.Range(3, 16);
    }
    c.p.Fill(
        [&](float x, float y) {
            Rgb col = Mix(Across(c.s, x * 0.8f), c.s.dark, 0.3f);
            for (const Arc& a : arcs) {
                // Signed distance to the circle, negative inside. The faint band lies just within
                // the rim, and the bright line follows the rim on both sides.
                const float d = std::hypot(x - a.cx, y - a.cy) - a.r;
                if (d > -a.w && d < 0)
                    col = Mix(col, c.s.light, 0.12f);
                col = Mix(col, c.s.light, 0.5f * (1 - Smooth(0, 1, std::fabs(d))));
            }
            return col;
        },
        2);
}

void MarbleBanner(Ctx c) {
    const Rgb base = Mix(c.s.light, Hex(0xFFFFFF), 0.55f);
    const Rgb vein = Mix(c.s.mid, c.s.dark, 0.5f);
    c.p.Fill([&](float x, float y) {
        const float u = x / kW, v = y / kW;
        const float turb = c.noise.Turbulence(u, v, 3, 6);
        const float t = std::sin((u * 4 + v * 3) * kTau + 5 * turb);
        const float fine = std::sin((u * 7 - v * 5) * kTau + 8 * turb);
        Rgb col = Mix(base, c.s.light, 0.6f * c.noise.Fbm(u, v, 8, 4));
        // Veins run where the sine crosses zero, since 1 - |t| is 1 there. The power sets their
        // thickness: 0.5 falls to about 0.03 here, and the 24th power below leaves only hairlines.
        col = Mix(col, vein, 0.5f * std::pow(1 - std::fabs(t), 5.0f));
        return Mix(col, vein, 0.3f * std::pow(1 - std::fabs(fine), 24.0f));
    });
}

void LowPoly(Ctx c) {
    const int cols = 14, rows = 3;
    const float cw = kW / cols, ch = kH / rows;
    std::vector<float> vx((cols + 1) * (rows + 1)), vy(vx.size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            // A vertex on the border keeps the coordinate that puts it there and may only slide
            // along it, so the outline of the mesh still matches the picture.
            const bool edgeX = i == 0 || i == cols, edgeY = j == 0 || j == rows;
            vx[j * (cols + 1) + i] = i * cw + (edgeX ? 0 : c.rnd.Range(-0.35f, 0.35f) * cw);
            vy[j * (cols + 1) + i] = j * ch + (edgeY ? 0 : c.rnd.Range(-0.35f, 0.35f) * ch);
        }
    // Triangles on a 2x supersampled grid, then averaged down.
    const int sw = kBackgroundWidth * 2, sh = kBackgroundHeight * 2;
    std::vector<Rgb> samples(size_t(sw) * sh);
    auto tri = [&](int a, int b, int d) {
        const float mx = (vx[a] + vx[b] + vx[d]) / 3, my = (vy[a] + vy[b] + vy[d]) / 3;
        Rgb col = Mix(Across(c.s, mx), c.s.dark, my / kH * 0.3f);
        col = Mix(col, c.rnd.Unit() < 0.5f ? c.s.light : c.s.dark, c.rnd.Range(0, 0.18f));
        // Vertices are in picture pixels; doubling gives the bounds on the sample grid. The inner
        // loop halves again, so sample 5 is tested at 2.75.
        const float x0 = std::min({vx[a], vx[b], vx[d]}) * 2,
                    x1 = std::max({vx[a], vx[b], vx[d]}) * 2;
        const float y0 = std::min({vy[a], vy[b], vy[d]}) * 2,
                    y1 = std::max({vy[a], vy[b], vy[d]}) * 2;
        auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
            return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
        };
        for (int y = std::max(0, int(y0)); y <= std::min(sh - 1, int(y1)); ++y)
            for (int x = std::max(0, int(x0)); x <= std::min(sw - 1, int(x1)); ++x) {
                const float px = (x + 0.5f) / 2, py = (y + 0.5f) / 2;
                const float e0 = edge(vx[a], vy[a], vx[b], vy[b], px, py);
                const float e1 = edge(vx[b], vy[b], vx[d], vy[d], px, py);
                const float e2 = edge(vx[d], vy[d], vx[a], vy[a], px, py);
                // Accepts both signs, so the winding of the three corners does not matter. A
                // sample exactly on a shared edge passes for both triangles and keeps the colour
                // of the later one.
                if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0))
                    samples[size_t(y) * sw + x] = col;
            }
    };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // a and b are the upper corners of the cell, d and e the lower ones below them; the
            // diagonal from a to e splits it.
            const int a = j * (cols + 1) + i, b = a + 1, d = a + cols + 1, e = d + 1;
            tri(a, b, e);
            tri(a, e, d);
        }
    for (int y = 0; y < kBackgroundHeight; ++y)
        for (int x = 0; x < kBackgroundWidth; ++x) {
            Rgb sum;
            // k / 2 picks the row and k % 2 the column of the 2 x 2 block of samples behind the
            // pixel.
            for (int k = 0; k < 4; ++k)
                sum = Add(sum, samples[size_t(y * 2 + k / 2) * sw + x * 2 + k % 2]);
            c.p.At(x, y) = Scale(sum, 0.25f);
        }
}

void Honeycomb(Ctx c) {
    const float size = 9 + 2 * c.variant;
    c.p.Fill(
        [&](float x, float y) {
            Rgb col = Mix(Across(c.s, x), c.s.dark, 0.25f + 0.3f * y / kH);
            // Distance to the nearest hexagon edge on a pointy-top lattice.
            const float qx = x / (size * 1.7320508f), qy = y / (size * 1.5f);
            float best = 1e9f, second = 1e9f;
            int bi = 0, bj = 0;
            // Because alternate rows are shifted, the closest centre may belong to a neighbouring
            // index, so the 3 x 3 cells around the estimate are compared.
            for (int j = int(std::floor(qy)) - 1; j <= int(std::floor(qy)) + 1; ++j)
                for (int i = int(std::floor(qx)) - 1; i <= int(std::floor(qx)) + 1; ++i) {
                    // j & 1 is also 1 for odd negative rows, which the search reaches at the top;
                    // j % 2 would give -1 and shift them the wrong way.
                    const float hx = (i + (j & 1) * 0.5f) * size * 1.7320508f, hy = j * size * 1.5f;
                    const float d = std::hypot(x - hx, y - hy);
                    if (d < best) {
                        // The old best must move to second before it is overwritten.
                        second = best, best = d, bi = i, bj = j;
                    } else if (d < second) {
                        second = d;
                    }
                }
            // Zero where two centres are equally far, which is the shared edge. On the line
            // between centres 16 apart, a point 5 from one is 11 from the other: (11 - 5) / 2 = 3,
            // its distance to the edge.
            const float edge = (second - best) * 0.5f;
            // Looked up by the cell's indices and not by position, so a hexagon is tinted as a
            // whole or not at all.
            if (c.noise.CellValue(bi, bj, 1 << 20) > 0.8f)
                col = Mix(col, c.s.accent, 0.18f);
            return Mix(col, c.s.light, 0.35f * (1 - Smooth(0, 1.2f, edge)));
        },
        2);
}

void Confetti(Ctx c) {
    c.p.Fill([&](float x, float y) { return Mix(c.s.light, Hex(0xFFFFFF), 0.5f + 0.3f * y / kH); });
    const Rgb colours[4] = {c.s.mid, c.s.accent, c.s.dark, Mix(c.s.mid, c.s.accent, 0.5f)};
    for (int i = 0; i < 110; ++i) {
        const float cx = c.rnd.Range(0, kW), cy = c.rnd.Range(0, kH), a = c.rnd.Range(0, kTau);
        const float hw = c.rnd.Range(1.5f, 3.5f), hh = c.rnd.Range(0.8f, 1.6f);
        const Rgb col = colours[c.rnd.Below(4)];
        const bool round = c.rnd.Below(3) == 0;
        // Five pixels each way hold any piece at any angle: the largest rectangle reaches about
        // 3.85 from its centre, the largest round one about 2.4.
        for (int y = int(cy) - 5; y <= int(cy) + 5; ++y)
            for (int x = int(cx) - 5; x <= int(cx) + 5; ++x) {
                if (x < 0 || y < 0 || x >= kBackgroundWidth || y >= kBackgroundHeight)
                    continue;
                int hits = 0;
                // Tests a 3 x 3 grid of points in the pixel; 6 hits out of 9 give an opacity of
                // 0.6.
                for (int k = 0; k < 9; ++k) {
                    const float px = x + (k % 3 + 0.5f) / 3 - cx, py = y + (k / 3 + 0.5f) / 3 - cy;
                    // Turns the offset into the piece's own axes, so the shape test needs no
                    // angle.
                    const float u = px * std::cos(a) + py * std::sin(a);
                    const float v = -px * std::sin(a) + py * std::cos(a);
                    hits += round ? (u * u + v * v < hh * hh * 2.2f)
                                  : (std::fabs(u) < hw && std::fabs(v) < hh);
                }
                c.p.Blend(x, y, col, 0.9f * hits / 9.0f);
            }
    }
}

void Parchment(Ctx c) {
    const Rgb paper = Mix(Hex(0xF3E5C0), c.s.light, 0.25f);
    const Rgb burn = Mix(Hex(0x8B5A2B), c.s.dark, 0.2f);
    c.p.Fill([&](float x, float y) {
        const float u = x / kW, v = y / kW;
        Rgb col = Mix(paper, burn, 0.25f * c.noise.Fbm(u, v, 8, 5));
        col = Mix(col, Hex(0xFFFFFF), 0.15f * c.noise.Fbm(u, v, 64, 2));
        const float ex = std::fabs(x / kW - 0.5f) * 2, ey = std::fabs(y / kH - 0.5f) * 2;
        // High powers keep the burn close to the border: 0.8 of the way out, the horizontal term
        // is only about 0.17. Taking the larger term keeps corners from being darkened twice.
        const float edge = std::max(std::pow(ex, 8.0f), std::pow(ey, 6.0f));
        return Mix(col, burn, 0.7f * edge * (0.7f + 0.3f * c.noise.Fbm(u, v, 16, 3)));
    });
}

void WoodPlanks(Ctx c) {
    static const Rgb woods[][2] = {{Hex(0xC8A165), Hex(0x8B5E34)},
                                   {Hex(0x6F4E37), Hex(0x3B2417)},
                                   {Hex(0xA0522D), Hex(0x5C2E14)},
                                   {Hex(0xE3CDA4), Hex(0xB08D57)},
                                   {Hex(0x9C7A54), Hex(0x5A4030)}};
    // The wood colours replace the scheme's in this style; the remainder keeps variants beyond the
    // fifth inside the table.
    const Rgb light = woods[c.variant % 5][0], dark = woods[c.variant % 5][1];
    const float plank = kH / 3;
    c.p.Fill([&](float x, float y) {
        const int row = int(y / plank);
        // Each plank reads the noise 137 pixels further along, so the grain does not simply
        // continue from one plank to the next.
        const float shift = row * 137.0f;
        const float u = (x + shift) / kW, v = y / kW;
        const float grain = std::sin((v * 60 + 6 * c.noise.Fbm(u * 0.25f, v * 4, 4, 4)) * kTau);
        // Squaring makes both the peaks and the troughs of the sine dark, doubling the number of
        // grain lines; the weight stays between 0.35 and 0.65.
        Rgb col = Mix(light, dark, 0.35f + 0.3f * grain * grain);
        col = Mix(col, dark, 0.25f * c.noise.Fbm(u, v, 32, 3));
        const float gap = std::fmod(y, plank);
        if (gap < 1.2f)
            col = Mix(col, Scale(dark, 0.5f), 0.8f);
        const float seam = std::fmod(x + shift * 1.7f, 234.0f);
        if (seam < 1.2f)
            col = Mix(col, Scale(dark, 0.6f), 0.6f);
        return col;
    });
}

void Caustics(Ctx c) {
    c.p.Fill([&](float x, float y) {
        const float u = x / kW, v = y / kW;
        Rgb col = Mix(c.s.mid, c.s.dark, y / kH * 0.7f);
        // One noise shifts the x at which the other is read, which bends the pattern into
        // irregular curves.
        const float t = c.noise.Turbulence(u + 0.3f * c.noise.Fbm(u, v, 4, 2), v, 12, 3);
        // Bright only where the turbulence is near zero: at t = 0.2 the weight is already down to
        // about 0.2 from 0.6.
        return Mix(col, c.s.light, 0.6f * std::pow(1 - t, 5.0f));
    });
}

using Style = void (*)(Ctx);
// The position in this table is the style number, so inserting or reordering entries changes which
// picture an existing n gives.
const Style kStyles[] = {Glossy,    Streaks,  DiagonalStripes, Bokeh,        Waves,
                         Sunburst,  Clouds,   Halftone,        TechGrid,     NightSky,
                         Spotlight, Bubbles,  Swoosh,          MarbleBanner, LowPoly,
                         Honeycomb, Confetti, Parchment,       WoodPlanks,   Caustics};
constexpr int kStyleCount = sizeof kStyles / sizeof kStyles[0];

} // namespace

Picture MakeBackground(int n) {
    Picture p(kBackgroundWidth, kBackgroundHeight);
    // n counts through the styles first and then the variants: 23 is style 3, Bokeh, in variant 1.
    // n must not be negative, as a negative remainder would index before the table.
    const int style = n % kStyleCount, variant = n / kStyleCount;
    const Scheme& s = Schemes()[(n * 5 + variant * 3) % Schemes().size()];
    // Both seeds come from n alone, so no picture depends on which others were made before it. The
    // unsigned product wraps round for large n instead of overflowing.
    Lcg rnd(1000u + uint32_t(n) * 7919u);
    const Noise noise(uint32_t(n) + 17u);
    kStyles[style]({p, s, rnd, noise, variant});
    return p;
}

} // namespace ResGen
