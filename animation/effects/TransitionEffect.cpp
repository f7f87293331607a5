/*
 * Holds what the transition items share: the step arithmetic, the wrapping of a step image into an
 * object item, and the coming and going of the option page. The base renders nothing, so a derived
 * item overrides RenderStep or RenderImage. Progress and transparency depend only on the flags,
 * the source and the step number, so steps may be computed in any order. A new item stays in a
 * unique_ptr until it is complete, so a failed allocation gives null and no half-built item.
 */
#include "animation/effects/TransitionEffect.h"

#include "animation/effects/EffectOptionsHost.h"
#include "animation/effects/StepItemBuild.h"
#include "dib/Compositing.h"
#include "model/object/DibObject.h"
#include "model/object/ItemGeometry.h"
#include "model/object/ObjItem.h"

#include <algorithm>
#include <memory>
#include <new>

std::string CTransitionEffect::GetName() const {
    return m_pszName;
}

BOOL CTransitionEffect::Activate(CEffectOptionsHost* bar) {
    if (!bar)
        return TRUE;
    bar->EnableStyleControls(this);
    // An existing page is kept, so activating twice makes no second one; after a failed creation
    // the next call tries again.
    if (m_nDialogId != 0 && !m_pOptionPage) {
        m_pOptionPage = bar->CreateOptionsPage(this, m_nDialogId);
        if (m_pOptionPage)
            bar->PlaceOptionsPage(m_pOptionPage);
    }
    return TRUE;
}

BOOL CTransitionEffect::Deactivate(CEffectOptionsHost* bar) {
    if (m_pOptionPage && bar)
        bar->DestroyOptionsPage(m_pOptionPage);
    m_pOptionPage = nullptr;
    return TRUE;
}

CObjItem* CTransitionEffect::RenderStep(const CObjItem*, int, int) {
    return nullptr;
}

BITMAPINFOHEADER* CTransitionEffect::RenderImage(BITMAPINFOHEADER*, const double&) {
    return nullptr;
}

BYTE CTransitionEffect::FadeTransparency(const CObjItem* source, int i, int n) const {
    const int64_t a = source ? ClampTransparency(source->m_nTransparency) : 0;
    // HasFlags wants all the given bits, so either fade bit alone leaves the source's
    // transparency.
    if (!HasFlags(EffectFlags::kFadeAllowed | EffectFlags::kFadeOn))
        return static_cast<BYTE>(a);
    // At least 1, or leaving would divide by zero.
    const int64_t count = std::max(n, 1);
    // Steps outside 0 .. n - 1 are held to the ends, so the result stays a transparency.
    if (IsEntering()) {
        // Dividing by count + 1 stops short of the source's value, which the key frame then shows:
        // opaque source, n = 4 gives 204, 153, 102, 51.
        const int64_t done = std::clamp<int64_t>(int64_t(i) + 1, 0, count + 1);
        return static_cast<BYTE>(255 - (255 - a) * done / (count + 1));
    }
    // Leaving divides by count, so the last step reaches 255: a = 55, n = 4 gives 105, 155, 205,
    // 255.
    const int64_t done = std::clamp<int64_t>(int64_t(i) + 1, 0, count);
    return static_cast<BYTE>(a + (255 - a) * done / count);
}

double CTransitionEffect::StepProgress(int i, int n) const {
    const double count = std::max(n, 1);
    // With n = 4 entering gives 0.2, 0.4, 0.6, 0.8 and leaving gives 0.75, 0.5, 0.25, 0.
    const double done = double(i) + 1;
    const double t = IsEntering() ? done / (count + 1) : 1 - done / count;
    return std::clamp(t, 0.0, 1.0);
}

CObjItem* CTransitionEffect::NewStepItem(const CObjItem* source, BITMAPINFOHEADER* image,
                                         POINT offset, int i, int n) const {
    // Owned before the first test, so the image is freed on the early return too.
    DibPtr owned(image);
    if (!source || !owned)
        return nullptr;
    try {
        auto item = std::make_unique<CObjItem>(*source);
        item->m_nX = AddClamped(item->m_nX, offset.x);
        item->m_nY = AddClamped(item->m_nY, offset.y);
        // The drawable is placed at the item's position, so the offset must have been added by
        // now.
        CDibObject* drawable = NewImageDrawable(std::move(owned), POINT{item->m_nX, item->m_nY});
        item->SetObject(drawable);
        if (HasFlags(EffectFlags::kFadeOn))
            item->m_nTransparency = FadeTransparency(source, i, n);
        // The shadow is read from the source's drawable, because the new item already holds the
        // image drawable.
        if (HasFlags(EffectFlags::kObjectChosen) && source->GetObject())
            CopyShadowFrom(*source->GetObject(), *drawable);
        return item.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CObjItem* CTransitionEffect::ClipItemToRect(const CObjItem* item, const RECT& rect) {
    const CDibObject* drawable = item ? item->GetObject() : nullptr;
    const BITMAPINFOHEADER* image = drawable ? drawable->GetBitmap() : nullptr;
    if (!image)
        return nullptr;
    // The edges are 64-bit because position plus size can pass the int range. An item at x 10, 50
    // wide, in a rect from 30 to 100 leaves 30 .. 60.
    const int64_t left = std::max<int64_t>(item->m_nX, rect.left);
    const int64_t top = std::max<int64_t>(item->m_nY, rect.top);
    const int64_t right = std::min<int64_t>(int64_t(item->m_nX) + drawable->GetWidth(), rect.right);
    const int64_t bottom =
        std::min<int64_t>(int64_t(item->m_nY) + drawable->GetHeight(), rect.bottom);
    if (left >= right || top >= bottom)
        return nullptr;
    DibPtr part(CreateTransparentDib(int(right - left), int(bottom - top)));
    if (!part)
        return nullptr;
    const POINT at{LONG(left), LONG(top)};
    // Both positions use the same coordinates, so an item at 10 and a part at 30 start the copy 20
    // columns into the image.
    CopyDibAlphaThreshold(part.get(), at, image, POINT{item->m_nX, item->m_nY}, 0);
    try {
        // A fresh item and not a copy: only the position, transparency and shadow settings set
        // below carry over.
        auto clipped = std::make_unique<CObjItem>();
        clipped->m_nX = at.x;
        clipped->m_nY = at.y;
        clipped->m_nTransparency = item->m_nTransparency;
        CDibObject* object = NewImageDrawable(std::move(part), at);
        clipped->SetObject(object);
        CopyShadowFrom(*drawable, *object);
        return clipped.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
