// The values that property commands save and property edits compare, the flags that say how an
// edit of each property is carried out, and the comparison every edit makes before it acts.
#pragma once

#include "model/outline/PathGear.h"
#include "qel/transform/QelGradientColorsDefine.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <type_traits>

// How an edit of a property is carried out (ApplyEdit, PropertyEdit.h) and what the command's
// Undo refreshes besides the views.
enum EEditFlags : unsigned {
    // The object is rendered again after the write; without an image the old value returns and
    // no command is kept (unless kEditKeepOnRenderFailure).
    kEditRender = 1u << 0,
    // After a render that gave an image the item goes to the element's render origin.
    kEditPosition = 1u << 1,
    // Every call makes an undo step, even when the value is unchanged.
    kEditAlways = 1u << 2,
    // A failed render keeps the new value and pushes the command all the same; the drawable then
    // shows nothing, as it would once the document is opened again.
    kEditKeepOnRenderFailure = 1u << 3,
};

// Two sizes or two scale factors: x and y.
struct SScale {
    double x = 1.0;
    double y = 1.0;
};

// A paint field together with the paint's kind: an edit on one page of the fill bar also makes
// the paint that page's kind, and Undo gives both back.
template <class V> struct TPaintValue {
    int32_t kind = 0;
    V value{};
};

// The banner background's border: the stroke width and the outline box that keeps the stroke
// inside the canvas.
struct SBannerBorder {
    double width = 0.0;
    double outlineWidth = 0.0;
    double outlineHeight = 0.0;
    double left = 0.0;
    double top = 0.0;
};

// Whether a new value leaves a property as it is. Doubles count as equal within kGeomEpsilon.
inline bool SameValue(double a, double b) {
    return std::fabs(a - b) < kGeomEpsilon;
}
inline bool SameValue(const SScale& a, const SScale& b) {
    return SameValue(a.x, b.x) && SameValue(a.y, b.y);
}
inline bool SameValue(const SBannerBorder& a, const SBannerBorder& b) {
    return SameValue(a.width, b.width) && SameValue(a.outlineWidth, b.outlineWidth) &&
           SameValue(a.outlineHeight, b.outlineHeight) && SameValue(a.left, b.left) &&
           SameValue(a.top, b.top);
}
template <class T>
requires(!std::is_floating_point_v<T> && std::equality_comparable<T>) bool SameValue(const T& a,
                                                                                     const T& b) {
    return a == b;
}
// Unchanged only when the paint already has the kind as well as the value.
template <class V> bool SameValue(const TPaintValue<V>& a, const TPaintValue<V>& b) {
    return a.kind == b.kind && SameValue(a.value, b.value);
}
