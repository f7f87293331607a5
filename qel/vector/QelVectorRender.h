// Our vector rendering library (namespace QelVecLib), built on AGG: matrices, arcs, curves,
// strokes, and a raster object that paints paths into 32-bit packed DIBs (blue, green, red,
// straight alpha; rows bottom-up, coordinates top-left with y down).
#pragma once

#include "platform/WinTypes.h"

#include <agg_arc.h>
#include <agg_conv_curve.h>
#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>
#include <agg_curves.h>
#include <agg_path_storage.h>
#include <agg_rounded_rect.h>
#include <agg_trans_affine.h>

#include <memory>

namespace QelVecLib {

template <class T, unsigned BlockShift, unsigned BlockPool>
using CQelVertexBlockStorage = agg::vertex_block_storage<T, BlockShift, BlockPool>;
template <class VertexContainer> using CQelPathBase = agg::path_base<VertexContainer>;
// The path type every outline and clip path uses: blocks of 256 double vertices.
using CQelPathStorage = CQelPathBase<CQelVertexBlockStorage<double, 8, 256>>;

// Affine matrix (sx, shy, shx, sy, tx, ty): x' = sx x + shx y + tx, y' = shy x + sy y + ty.
class CQelTransMatrix : public agg::trans_affine {
public:
    CQelTransMatrix() = default;
    CQelTransMatrix(double sx, double shy, double shx, double sy, double tx, double ty)
        : agg::trans_affine(sx, shy, shx, sy, tx, ty) {}
    explicit CQelTransMatrix(const agg::trans_affine& m) : agg::trans_affine(m) {}

    // This, then m.
    CQelTransMatrix& Multiply(const agg::trans_affine& m) {
        multiply(m);
        return *this;
    }
    CQelTransMatrix& Invert() {
        invert();
        return *this;
    }
};

class CQelTransMatrixRotation : public CQelTransMatrix {
public:
    explicit CQelTransMatrixRotation(double radians)
        : CQelTransMatrix(agg::trans_affine_rotation(radians)) {}
};
class CQelTransMatrixTranslation : public CQelTransMatrix {
public:
    CQelTransMatrixTranslation(double x, double y)
        : CQelTransMatrix(agg::trans_affine_translation(x, y)) {}
};
class CQelTransMatrixScaling : public CQelTransMatrix {
public:
    CQelTransMatrixScaling(double sx, double sy)
        : CQelTransMatrix(agg::trans_affine_scaling(sx, sy)) {}
};

// Elliptic arc from a1 to a2 (radians), counter-clockwise when ccw; first vertex a move-to.
class CQelArc : public agg::arc {
public:
    CQelArc() = default;
    CQelArc(double x, double y, double rx, double ry, double a1, double a2, bool ccw = true)
        : agg::arc(x, y, rx, ry, a1, a2, ccw) {}
    void Init(double x, double y, double rx, double ry, double a1, double a2, bool ccw = true) {
        init(x, y, rx, ry, a1, a2, ccw);
    }
};

class CQelRoundRect : public agg::rounded_rect {
public:
    CQelRoundRect(double x1, double y1, double x2, double y2, double r)
        : agg::rounded_rect(x1, y1, x2, y2, r) {
        normalize_radius();
    }
};

using CQelCurve3 = agg::curve3;
using CQelCurve4 = agg::curve4;
// Flattens curve3/curve4 commands with AGG's default approximation scale (1.0) everywhere, so
// bounds and handles agree on every machine; other commands pass through.
template <class VertexSource> using CQelConvCurve = agg::conv_curve<VertexSource>;

// Stroke outline of width w centred on a path. Join and cap codes as AGG numbers them
// (2 = round for both).
template <class VertexSource> class QelConvStroke : public agg::conv_stroke<VertexSource> {
public:
    explicit QelConvStroke(VertexSource& vs) : agg::conv_stroke<VertexSource>(vs) {}
    void SetWidth(double w) { this->width(w); }
    void SetLineJoin(int join) { this->line_join(static_cast<agg::line_join_e>(join)); }
    void SetLineCap(int cap) { this->line_cap(static_cast<agg::line_cap_e>(cap)); }
};

// Appends every vertex of a vertex source to a path (curves flattened as the source yields them).
template <class VertexSource> void AppendVertices(CQelPathStorage& dst, VertexSource& vs) {
    dst.concat_path(vs, 0);
}

// The area of one or more paths rasterised anti-aliased (non-zero winding), painted into a
// 32-bit DIB by one of the fill calls. Coverage is the exact area of each pixel inside the
// area, in 256 levels (no gamma). The area stays for further fills.
//
// flag 1: the first paint into a fresh transparent image: a covered pixel takes the paint's
// colour with the paint's alpha x coverage, whatever it held. flag 0: the paint with its alpha
// x coverage is composited over dst with the over operator on straight alpha (alpha = as +
// ad (1 - as), colours weighted by as and ad (1 - as)). Pixels outside the area never change.
//
// Image and pattern fills sample the source bilinearly at the source point of each destination
// pixel's centre; the four source pixels are weighted by their alphas, so transparent pixels
// lend no colour. Outlines with coordinates that are not finite or beyond +-1e6 (+-1e7 once
// mapped) cover nothing.
class CQelRenderVectorObj {
public:
    CQelRenderVectorObj();
    ~CQelRenderVectorObj();
    CQelRenderVectorObj(const CQelRenderVectorObj&) = delete;
    CQelRenderVectorObj& operator=(const CQelRenderVectorObj&) = delete;

    // Adds the path (curves flattened) mapped by the matrix; clip (destination pixels, right
    // and bottom excluded) or null. Every fill is clipped to dst as well.
    void AddShapePath(CQelPathStorage& path, const CQelTransMatrix& matrix,
                      const RECT* clip = nullptr);
    // Adds the outline of a round-joined, round-capped stroke of the path, made in the path's
    // own space with the width, then mapped by the matrix. A width of 0 or less adds nothing.
    void AddShapeStrokenPath(CQelPathStorage& path, const CQelTransMatrix& matrix, double width,
                             const RECT* clip = nullptr);

    // colour is 0xAABBGGRR: a COLORREF with the paint's alpha in the top byte.
    void FillSolidColor(BITMAPINFOHEADER* dst, DWORD color, int flag);
    // src stretched through the inverse mapping (dst pixel -> src pixel), bilinear, edges clamped.
    void FillImage(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src,
                   const CQelTransMatrix& inverse, int flag);
    // pattern tiled through the inverse mapping (bilinear, wrapping round at its edges).
    void FillPattern(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* pattern,
                     const CQelTransMatrix& inverse, int flag);

    // The free BlurXImage below, for callers that name it through the class; the radius is
    // truncated.
    static void BlurXImage(BITMAPINFOHEADER* dib, double radius, int flag);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Every call below takes bottom-up 32-bit DIBs (8-bit for FillGrayScaleShape) and does nothing
// (BuildClipDIB: FALSE) for null or another kind of image.

// Horizontal box blur of every channel in place (straight values): each pixel becomes the
// mean of the 2 radius + 1 pixels centred on it in its row, the row's end pixels repeated
// beyond its ends. A radius of 0 or less changes nothing; radii beyond 2^22 count as 2^22.
void BlurXImage(BITMAPINFOHEADER* dib, int radius, int flag);

// Copies the pixels of src inside the path (non-zero winding, all sub-paths) into dst of the
// same size; the others keep dst's. Edge pixels are mixed in proportion to coverage (colours
// weighted by alpha; equal alphas mix per channel). FALSE for null or differing sizes.
BOOL BuildClipDIB(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src, CQelPathStorage& path);

// Draws src into dst through the placement whose inverse is given, only inside the clip path
// mapped by clipMatrix (anti-aliased). Every mode samples bilinearly (5 is what callers pass).
// Outside the source rectangle the samples are transparent; its edges are anti-aliased by the
// share of each destination pixel's footprint inside it. flag 1: covered pixels are replaced in
// proportion to coverage (as BuildClipDIB mixes); flag 0: composited over dst.
void TransformImage(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src,
                    const CQelTransMatrix& inverse, CQelPathStorage& clipPath,
                    const CQelTransMatrix& clipMatrix, int mode, int flag);
// TransformImage through the placement itself (src pixel -> dst pixel), clipped to the whole of
// dst, mode 5, flag 1.
void TransformImageToFill(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src,
                          const CQelTransMatrix& placement);

// src mapped projectively onto the quad (top-left, top-right, bottom-right, bottom-left as
// x, y pairs): the quad's area (anti-aliased) takes the bilinear sample of the source point of
// each pixel's centre, replacing dst in proportion to coverage; pixels outside the quad are
// left. A quad folded by a corner projected from behind the eye (concave or crossed) draws
// only the pixels whose source point lies in the source. A degenerate quad (a coordinate not
// finite or beyond +-1e7, three corners on one line, zero area) draws nothing.
void BulidPerspective(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src, const double* quad);

// Blurs colour and alpha in place with an approximate Gaussian of standard deviation
// radius / 2: three box blurs per direction (horizontal, then vertical) of odd widths w and
// w + 2, as many of each that their variances add up to about (radius / 2)^2 (rounded towards
// more blur), the image's edge pixels repeated beyond its edges. Colours are blurred
// premultiplied by alpha, so transparent pixels lend no colour. A radius of 0 or less changes
// nothing; radii beyond 2^15 count as 2^15.
void BlurShadowDIB(BITMAPINFOHEADER* dib, int radius);

// Coverage of the mapped path as grey levels into an 8-bit DIB: each covered pixel becomes
// the larger of its value and (low byte of color) x coverage / 255.
void FillGrayScaleShape(BITMAPINFOHEADER* dst, CQelPathStorage& path, const CQelTransMatrix& matrix,
                        DWORD color);

} // namespace QelVecLib

#include "qel/vector/QelFontEngine.h"
