// Fixtures of the effect-item tests: source items showing a picture, the step items placed on a
// banner canvas, and how far a step looks from its source.
#pragma once

#include "animation/effects/StepItemBuild.h"
#include "animation/effects/TransitionEffect.h"
#include "dib/Compositing.h"
#include "dib/DibTestUtil.h"
#include "model/element/ImageElement.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/object/ObjectTestUtil.h"

#include <cstdlib>

namespace effect_items_test {

// An effect's flags in frame mode, leaving.
constexpr DWORD kFrameMode = 0x8007;

// An opaque picture without two equal pixels: red ramps across, green down, so moved, scaled or
// turned pixels show.
inline DibPtr Picture(int w, int h) {
    DibPtr dib(CreateDibImage(w, h, 32, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPx(dib.get(), x, y,
                  0xFF000080u | uint32_t((x * 255 / std::max(w - 1, 1)) << 16) |
                      uint32_t((y * 255 / std::max(h - 1, 1)) << 8));
    return dib;
}

// A source item (count 0) at (x, y) whose image drawable shows the image.
inline CObjItem* NewImageItem(DibPtr image, int x, int y, int transparency = 0) {
    return NewItem(NewImageDrawable(std::move(image), POINT{x, y}), x, y, transparency);
}

// The items drawn with true alpha onto a transparent canvas of the banner's size, each with its
// transparency.
inline DibPtr Canvas(int w, int h, std::initializer_list<const CObjItem*> items) {
    DibPtr canvas(CreateTransparentDib(w, h));
    for (const CObjItem* item : items)
        if (item && item->GetObject() && item->GetObject()->GetBitmap())
            CompositeDib(canvas.get(), POINT{0, 0}, item->GetObject()->GetBitmap(),
                         POINT{item->m_nX, item->m_nY}, item->m_nTransparency);
    return canvas;
}

// Pixels of two images of one size that differ by more than the tolerance in any byte.
inline int CountDifferent(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b, int tolerance = 8) {
    int count = 0;
    for (int y = 0; y < a->biHeight; ++y)
        for (int x = 0; x < a->biWidth; ++x) {
            const uint32_t p = GetPx(a, x, y), q = GetPx(b, x, y);
            for (int i = 0; i < 32; i += 8)
                if (std::abs(int((p >> i) & 0xFF) - int((q >> i) & 0xFF)) > tolerance) {
                    ++count;
                    break;
                }
        }
    return count;
}

// Sum of the byte differences of two images of one size: how far a step looks from its source.
inline int64_t Distance(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b) {
    int64_t sum = 0;
    for (int y = 0; y < a->biHeight; ++y)
        for (int x = 0; x < a->biWidth; ++x) {
            const uint32_t p = GetPx(a, x, y), q = GetPx(b, x, y);
            for (int i = 0; i < 32; i += 8)
                sum += std::abs(int((p >> i) & 0xFF) - int((q >> i) & 0xFF));
        }
    return sum;
}

// Pixels with alpha above 0.
inline int CountShown(const BITMAPINFOHEADER* dib) {
    int count = 0;
    for (int y = 0; y < dib->biHeight; ++y)
        for (int x = 0; x < dib->biWidth; ++x)
            count += (GetPx(dib, x, y) >> 24) != 0;
    return count;
}

// The step item (held for the scope) of the effect.
inline Ref<CObjItem> Step(CTransitionEffect& effect, const CObjItem* source, int i, int n) {
    CObjItem* step = effect.RenderStep(source, i, n);
    return step ? Hold(step) : Ref<CObjItem>();
}

// The step's image; null without one.
inline const BITMAPINFOHEADER* ImageOf(const CObjItem* item) {
    return item && item->GetObject() ? item->GetObject()->GetBitmap() : nullptr;
}

} // namespace effect_items_test
