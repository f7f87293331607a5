// Holding reference-counted elements and outlines in tests: one reference taken on creation,
// released when the holder goes; and where an element places its render.
#pragma once

#include "model/base/RefObject.h"
#include "model/element/ElementBase.h"

#include <memory>
#include <utility>

struct ReleaseRef {
    void operator()(CRefObject* p) const { p->Release(); }
};
template <class T> using Held = std::unique_ptr<T, ReleaseRef>;

template <class T, class... Args> Held<T> MakeHeld(Args&&... args) {
    T* p = new T(std::forward<Args>(args)...);
    p->AddRef();
    return Held<T>(p);
}

// The element's render origin, or (-999, -999) where it sets none.
inline POINT OriginOf(const CElementBase& e) {
    POINT p{-999, -999};
    e.GetRenderOrigin(&p);
    return p;
}
