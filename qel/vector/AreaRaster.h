// Private: the anti-aliased area of a set of outlines (non-zero winding), swept row by row as
// spans of coverage clipped to an image.
#pragma once

#include "qel/vector/PathGeometry.h"

#include <agg_rasterizer_scanline_aa_nogamma.h>
#include <agg_scanline_p.h>

#include <algorithm>
#include <vector>

namespace QelVecLib::detail {

class AreaRaster {
public:
    void Reset() { m_ras.reset(); }

    // Adds the outline vertices [begin, end), each sub-path closed, clipped to the box
    // (destination pixels); an empty box adds nothing. Every outline may have its own box.
    void Add(const Vertex* begin, const Vertex* end, double x1, double y1, double x2, double y2) {
        // The rasteriser's cells hold 24.8 fixed-point coordinates.
        constexpr double kLimit = 1 << 22;
        x2 = std::min(x2, kLimit);
        y2 = std::min(y2, kLimit);
        if (!(x1 < x2) || !(y1 < y2) || begin == end)
            return;
        m_clip.clip_box(x1, y1, x2, y2);
        bool open = false;
        double sx = 0, sy = 0;
        for (const Vertex* v = begin; v != end; ++v) {
            if (agg::is_move_to(v->cmd)) {
                if (open)
                    m_clip.line_to(m_sink, sx, sy);
                m_clip.move_to(v->x, v->y);
                sx = v->x;
                sy = v->y;
                open = true;
            } else if (agg::is_vertex(v->cmd) && open) {
                m_clip.line_to(m_sink, v->x, v->y);
            } else if (agg::is_close(v->cmd) && open) {
                m_clip.line_to(m_sink, sx, sy);
                m_clip.move_to(sx, sy);
            }
        }
        if (open)
            m_clip.line_to(m_sink, sx, sy);
    }
    void Add(const std::vector<Vertex>& outline, int width, int height) {
        Add(outline.data(), outline.data() + outline.size(), 0, 0, width, height);
    }

    // Calls fn(y, x, len, covers, cover) for every run of covered pixels inside width x height,
    // top row first; covers is null for a run of one coverage, which cover then holds.
    template <class Fn> void Sweep(int width, int height, Fn&& fn) {
        if (!m_ras.rewind_scanlines())
            return;
        m_sl.reset(m_ras.min_x(), m_ras.max_x());
        while (m_ras.sweep_scanline(m_sl)) {
            const int y = m_sl.y();
            if (y < 0 || y >= height)
                continue;
            auto span = m_sl.begin();
            for (unsigned n = m_sl.num_spans(); n; --n, ++span) {
                int x = span->x;
                int len = span->len;
                const agg::int8u* covers = span->covers;
                const unsigned cover = *covers;
                const bool solid = len < 0;
                if (solid)
                    len = -len;
                if (x < 0) {
                    if (-x >= len)
                        continue;
                    len += x;
                    if (!solid)
                        covers -= x;
                    x = 0;
                }
                len = std::min(len, width - x);
                if (len > 0)
                    fn(y, x, len, solid ? nullptr : covers, cover);
            }
        }
    }

private:
    using Rasterizer = agg::rasterizer_scanline_aa_nogamma<agg::rasterizer_sl_no_clip>;
    // Receives the clipper's edges in subpixel units.
    struct EdgeSink {
        Rasterizer& ras;
        void line(int x1, int y1, int x2, int y2) { ras.edge(x1, y1, x2, y2); }
    };

    Rasterizer m_ras;
    agg::rasterizer_sl_clip_dbl m_clip;
    EdgeSink m_sink{m_ras};
    agg::scanline32_p8 m_sl;
};

} // namespace QelVecLib::detail
