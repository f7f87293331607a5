/*
 * Estimates the pixels an object's render would cover, without painting it, and tests them and the
 * object's pictures against the limits. CheckItem passes an item's drawable to CheckDrawable,
 * which measures the content's outline through CheckElementRender or, without an outline, the
 * bitmap. OutlineBox supplies the unscaled box, and scale, turn and margins are applied
 * afterwards. The pictures are tested for their size but add nothing to the count.
 */
#include "model/limits/ObjectLimits.h"

#include "model/element/ImageElement.h"
#include "model/element/ShapeElement.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/CurvePathGear.h"
#include "model/outline/ShapePathGear.h"
#include "model/paint/RenderPaint.h"
#include "model/text/TextContent.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// The box of the outline's control points: curves are not flattened to find it.
template <int N> void PointBox(const TPointPathGear<N>& curve, double box[4]) {
    // Starts from the first point and not from zero, or a small curve far from the origin would
    // get a box reaching back to it.
    box[0] = box[2] = curve.m_points[0].x;
    box[1] = box[3] = curve.m_points[0].y;
    for (const SDoublePoint& p : curve.m_points) {
        box[0] = std::min(box[0], p.x);
        box[1] = std::min(box[1], p.y);
        box[2] = std::max(box[2], p.x);
        box[3] = std::max(box[3], p.y);
    }
}

// The outline's box. Outlines drawn at a size (preset shapes with their arcs, texts, images)
// give it from that size, however far from the origin they lie: far coordinates would swallow
// it. Curves give the box of their control points, without being flattened.
void OutlineBox(const CElementBase& element, const CPathGear& outline, double box[4]) {
    // With the left and top at zero, the sizes stored below are the extent itself;
    // CheckElementRender uses only the differences.
    box[0] = box[1] = 0;
    if (const auto* shape = dynamic_cast<const CShapePathGear*>(&outline)) {
        box[2] = std::fabs(shape->m_dWidth);
        box[3] = std::fabs(shape->m_dHeight);
    } else if (const auto* text = dynamic_cast<const CTextContent*>(&outline)) {
        box[2] = std::fabs(text->GetExtentWidth());
        box[3] = std::fabs(text->GetExtentHeight());
    } else if (const auto* image = dynamic_cast<const CImageElement*>(&element);
               image && &outline == &image->GetFrame()) {
        // An image without pixels gives an empty box. biHeight is negative for a top-down bitmap,
        // hence the fabs.
        const BITMAPINFOHEADER* pixels = image->GetImage();
        box[2] = pixels ? std::fabs(double(pixels->biWidth)) : 0;
        box[3] = pixels ? std::fabs(double(pixels->biHeight)) : 0;
    } else if (const auto* curve = dynamic_cast<const CCurve3PathGear*>(&outline)) {
        PointBox(*curve, box);
    } else if (const auto* cubic = dynamic_cast<const CCurve4PathGear*>(&outline)) {
        PointBox(*cubic, box);
    } else {
        outline.GetBounds(box);
    }
}

ELimit CheckSource(const CImageSource* source) {
    return source ? CheckPicture(source->GetImage()) : ELimit::kNone;
}

// The pictures the content holds beside its render.
ELimit CheckContentPictures(const CElementBase& content) {
    ELimit limit = CheckSource(content.GetTexture());
    if (limit != ELimit::kNone)
        return limit;
    if (const auto* image = dynamic_cast<const CImageElement*>(&content))
        return CheckPicture(image->GetImage());
    if (const auto* shape = dynamic_cast<const CShapeElement*>(&content)) {
        // Both paints are tested whether or not they are in use, because their pictures are held
        // either way; a null source passes.
        for (const RenderPaint* paint : {&shape->m_FillPaint, &shape->m_StrokePaint}) {
            for (const CImageSource* source : {paint->GetImage(), paint->GetPattern()}) {
                limit = CheckSource(source);
                if (limit != ELimit::kNone)
                    return limit;
            }
        }
    }
    return ELimit::kNone;
}

} // namespace

ELimit CheckElementRender(const CElementBase& element, double* pixels) {
    *pixels = 0;
    const CPathGear* outline = element.GetPathGear();
    if (!outline)
        return ELimit::kNone;
    double box[4];
    OutlineBox(element, *outline, box);
    // Tested before the scale is applied, so a huge outline is refused even when its scale would
    // make the render small.
    const double ow = box[2] - box[0], oh = box[3] - box[1];
    // The negated tests also refuse NaN.
    if (!(std::fabs(ow) <= DocLimits::kMaxOutlineSide &&
          std::fabs(oh) <= DocLimits::kMaxOutlineSide))
        return ELimit::kOutlineSide;
    const double w = std::fabs(ow * element.m_dScaleX);
    const double h = std::fabs(oh * element.m_dScaleY);
    // The rotation is in degrees. A 100 x 50 box turned by 90 degrees becomes 50 x 100, and at 45
    // degrees about 106 x 106. The absolute sine and cosine keep the box positive in every
    // quadrant.
    const double turn = element.m_dRotation * std::numbers::pi / 180;
    const double c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
    double width = w * c + h * s;
    double height = w * s + h * c;
    if (dynamic_cast<const CImageElement*>(&element)) {
        // Images get no margin, only rounding to whole pixels, halves going up.
        width = std::floor(width + 0.5);
        height = std::floor(height + 0.5);
    } else {
        const auto* shape = dynamic_cast<const CShapeElement*>(&element);
        // The margin goes on both sides: a 100 x 50 shape with a stroke of 4 and no bevel has a
        // margin of 5 and counts as 110 x 60, or 6,600 pixels.
        const double margin = (shape ? shape->m_dStrokeWidth : 0) +
                              (element.m_nBevelOn ? element.m_nBevelWidth : 0) + 1;
        width += 2 * margin;
        height += 2 * margin;
    }
    const ELimit limit = CheckPictureSize(width, height);
    if (limit == ELimit::kNone)
        *pixels = width * height;
    return limit;
}

ELimit CheckPicture(const BITMAPINFOHEADER* picture) {
    if (!picture)
        return ELimit::kNone;
    // Converted to double before the sign is dropped, since the smallest 32-bit integer has no
    // positive counterpart.
    return CheckPictureSize(std::abs(double(picture->biWidth)),
                            std::abs(double(picture->biHeight)));
}

ELimit CheckItem(const CObjItem& item, double* pixels) {
    *pixels = 0;
    const CDibObject* object = item.GetObject();
    return object ? CheckDrawable(*object, pixels) : ELimit::kNone;
}

ELimit CheckDrawable(const CDibObject& drawable, double* pixels) {
    *pixels = 0;
    const CDibObject* object = &drawable;
    const CElementBase* content = object->GetContent();
    // Content without an outline gives nothing to estimate from, so the bitmap is measured
    // instead; the pictures of such content are still tested.
    if (!content || !content->GetPathGear()) {
        const BITMAPINFOHEADER* bitmap = object->GetBitmap();
        const ELimit limit = CheckPicture(bitmap);
        if (limit == ELimit::kNone && bitmap)
            *pixels = std::abs(double(bitmap->biWidth)) * std::abs(double(bitmap->biHeight));
        if (limit != ELimit::kNone || !content)
            return limit;
        return CheckContentPictures(*content);
    }
    // Kept in a local until the pictures have passed too, so *pixels stays 0 when one of them is
    // refused.
    double render = 0;
    ELimit limit = CheckElementRender(*content, &render);
    if (limit == ELimit::kNone)
        limit = CheckContentPictures(*content);
    if (limit == ELimit::kNone)
        *pixels = render;
    return limit;
}
