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
// 32-bit DIB by one of the fill calls. flag 1: the first paint into a fresh transparent image
// (covered pixels take the paint with alpha scaled by coverage); flag 0: composite over dst.
class CQelRenderVectorObj {
public:
    CQelRenderVectorObj();
    ~CQelRenderVectorObj();
    CQelRenderVectorObj(const CQelRenderVectorObj&) = delete;
    CQelRenderVectorObj& operator=(const CQelRenderVectorObj&) = delete;

    // Adds the path mapped by the matrix; clip (destination pixels) or null.
    void AddShapePath(CQelPathStorage& path, const CQelTransMatrix& matrix,
                      const RECT* clip = nullptr);
    // Adds the outline of a round-joined, round-capped stroke of the path.
    void AddShapeStrokenPath(CQelPathStorage& path, const CQelTransMatrix& matrix, double width,
                             const RECT* clip = nullptr);

    // colour is 0xAABBGGRR: a COLORREF with the paint's alpha in the top byte.
    void FillSolidColor(BITMAPINFOHEADER* dst, DWORD color, int flag);
    // src stretched through the inverse mapping (dst pixel -> src pixel), bilinear, edges clamped.
    void FillImage(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src,
                   const CQelTransMatrix& inverse, int flag);
    // pattern tiled through the inverse mapping.
    void FillPattern(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* pattern,
                     const CQelTransMatrix& inverse, int flag);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Horizontal box blur of every channel in place; radius 0 changes nothing.
void BlurXImage(BITMAPINFOHEADER* dib, int radius, int flag);
// Copies the pixels of src inside the path (non-zero winding, all sub-paths) into dst of the
// same size; the others keep dst's.
BOOL BuildClipDIB(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src, CQelPathStorage& path);
// Draws src into dst through the placement whose inverse is given, only inside the clip path
// mapped by clipMatrix. mode 5: bilinear sampling. flag 1: covered pixels are replaced;
// flag 0: composited over dst.
void TransformImage(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src,
                    const CQelTransMatrix& inverse, CQelPathStorage& clipPath,
                    const CQelTransMatrix& clipMatrix, int mode, int flag);
// src mapped projectively onto the quad (top-left, top-right, bottom-right, bottom-left as
// x, y pairs); a degenerate quad draws nothing.
void BulidPerspective(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src, const double* quad);
// Blurs colour and alpha in place.
void BlurShadowDIB(BITMAPINFOHEADER* dib, int radius);
// Coverage of the mapped path as grey levels (max with what is there) into an 8-bit DIB;
// color's low byte is the grey level of full coverage.
void FillGrayScaleShape(BITMAPINFOHEADER* dst, CQelPathStorage& path, const CQelTransMatrix& matrix,
                        DWORD color);

} // namespace QelVecLib
