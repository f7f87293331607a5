// The area is kept as mapped outlines and rasterised at each fill, when the destination's size
// (the final clip) is known.
#include "qel/vector/AreaRaster.h"
#include "qel/vector/Compose.h"
#include "qel/vector/QelVectorRender.h"
#include "qel/vector/Sampler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace QelVecLib {

using namespace detail;

// The vertices of all shapes share one array. A shape refers to its part by index, since growing
// the vector may move the data and would invalidate pointers. The clip is held by value, so the
// caller's RECT need not outlive the call that adds the shape.
struct CQelRenderVectorObj::Impl {
    struct Shape {
        size_t begin;
        size_t end;
        bool clipped;
        RECT clip;
    };

    std::vector<Vertex> vertices;
    std::vector<Shape> shapes;
    AreaRaster area;
    std::vector<uint32_t> buffer;

    // begin is the vertex count from before the outline was collected. If nothing was appended no
    // shape is recorded, which lets the fills treat an empty shape list as nothing to paint.
    void AddShape(size_t begin, const RECT* clip) {
        if (vertices.size() > begin)
            shapes.push_back({begin, vertices.size(), clip != nullptr, clip ? *clip : RECT{}});
    }

    // Rasterises every shape clipped to its rectangle and to width x height.
    void Build(int width, int height) {
        // Without the reset, a second fill would add the same shapes on top of those from the
        // first.
        area.Reset();
        for (const Shape& s : shapes) {
            // Intersects the clip with the destination: a clip of (-5, 10, 300, 40) on a 200 x 100
            // image becomes x 0 to 200, y 10 to 40.
            double x1 = 0, y1 = 0, x2 = width, y2 = height;
            if (s.clipped) {
                x1 = std::max<double>(x1, s.clip.left);
                y1 = std::max<double>(y1, s.clip.top);
                x2 = std::min<double>(x2, s.clip.right);
                y2 = std::min<double>(y2, s.clip.bottom);
            }
            area.Add(vertices.data() + s.begin, vertices.data() + s.end, x1, y1, x2, y2);
        }
    }

    // Paints the area with src sampled at the source point of each pixel centre.
    template <uint32_t (ImageSampler::*Sample)(double, double) const>
    void FillSampled(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src,
                     const CQelTransMatrix& inverse, int flag) {
        // All checks come before Build, so a rejected call leaves both dst and the raster area as
        // they were.
        DibView view, image;
        if (!ViewDib32(dst, view) || !ViewDib32(src, image) || shapes.empty() ||
            !MatrixFinite(inverse))
            return;
        const ImageSampler sampler(image);
        Build(view.width, view.height);
        PaintSpans(area, view, flag ? Op::First : Op::Over, buffer,
                   [&](int y, int x, int len, uint32_t* out) {
                       // The mapping is evaluated once for each span, at its first pixel. Later
                       // positions are computed as start + i * step and not by repeated adding, so
                       // rounding errors do not pile up along a long span.
                       const AffineWalk w(inverse, x, y);
                       for (int i = 0; i < len; ++i)
                           out[i] = (sampler.*Sample)(w.u + i * w.du, w.v + i * w.dv);
                   });
    }
};

CQelRenderVectorObj::CQelRenderVectorObj() : m_impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl type to delete it, and the header only
// declares it.
CQelRenderVectorObj::~CQelRenderVectorObj() = default;

void CQelRenderVectorObj::AddShapePath(CQelPathStorage& path, const CQelTransMatrix& matrix,
                                       const RECT* clip) {
    // Must be read before CollectFill appends to the same vector; it marks where this shape
    // starts.
    const size_t begin = m_impl->vertices.size();
    if (CollectFill(path, matrix, m_impl->vertices))
        m_impl->AddShape(begin, clip);
}

void CQelRenderVectorObj::AddShapeStrokenPath(CQelPathStorage& path, const CQelTransMatrix& matrix,
                                              double width, const RECT* clip) {
    const size_t begin = m_impl->vertices.size();
    if (CollectStroke(path, matrix, width, m_impl->vertices))
        m_impl->AddShape(begin, clip);
}

void CQelRenderVectorObj::FillSolidColor(BITMAPINFOHEADER* dst, DWORD color, int flag) {
    DibView view;
    if (!ViewDib32(dst, view) || m_impl->shapes.empty())
        return;
    // 0xAABBGGRR to the stored order blue, green, red, alpha.
    const uint32_t paint = (color & 0xFF00FF00u) | ((color & 0xFF) << 16) | ((color >> 16) & 0xFF);
    const bool first = flag != 0;
    const bool opaque = (paint >> 24) == 0xFF;
    // Sweep walks what Build has just rasterised, so the order matters, and both must get the same
    // size.
    m_impl->Build(view.width, view.height);
    m_impl->area.Sweep(view.width, view.height,
                       [&](int y, int x, int len, const agg::int8u* covers, unsigned cover) {
                           BYTE* p = view.Row(y) + size_t(x) * 4;
                           if (!covers) {
                               // A null covers means that one coverage holds for the whole run.
                               // The result does not depend on the old pixels when painting first,
                               // or when opaque paint covers fully, so one value is computed and
                               // stored throughout.
                               if (first || (opaque && cover == 255)) {
                                   const uint32_t v = FirstPaint(paint, cover);
                                   for (int i = 0; i < len; ++i)
                                       Store32(p + 4 * i, v);
                               } else {
                                   // Here the old pixel shows through, so each one has to be read
                                   // and composited separately.
                                   for (int i = 0; i < len; ++i, p += 4)
                                       Store32(p, Over(Load32(p), paint, cover));
                               }
                           } else if (first) {
                               // With covers set, each pixel of the run has its own coverage, as
                               // happens along edges.
                               for (int i = 0; i < len; ++i, p += 4)
                                   Store32(p, FirstPaint(paint, covers[i]));
                           } else {
                               for (int i = 0; i < len; ++i, p += 4)
                                   Store32(p, Over(Load32(p), paint, covers[i]));
                           }
                       });
}

void CQelRenderVectorObj::FillImage(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src,
                                    const CQelTransMatrix& inverse, int flag) {
    m_impl->FillSampled<&ImageSampler::Clamped>(dst, src, inverse, flag);
}

void CQelRenderVectorObj::FillPattern(BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* pattern,
                                      const CQelTransMatrix& inverse, int flag) {
    m_impl->FillSampled<&ImageSampler::Wrapped>(dst, pattern, inverse, flag);
}

void CQelRenderVectorObj::BlurXImage(BITMAPINFOHEADER* dib, double radius, int flag) {
    // Clamped before the cast because converting a double outside the range of int is undefined.
    // 2.9 becomes 2, -7.5 becomes -1, and NaN or infinity becomes 0; the last two cases blur
    // nothing.
    QelVecLib::BlurXImage(
        dib, std::isfinite(radius) ? static_cast<int>(std::clamp(radius, -1.0, 1e9)) : 0, flag);
}

} // namespace QelVecLib
