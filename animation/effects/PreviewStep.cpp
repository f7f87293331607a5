/*
 * Makes preview steps that own their pixels. RenderPreviewStep has the item render a step, marks
 * it as the source if that is what came back, and otherwise copies the step item's image, shadow
 * and places through PreviewStepFromItem. NewPrivateSourceCopy gives a source with its own
 * drawable, which lets rendering run apart from the document's item. Draw then needs nothing but
 * the step itself.
 */
#include "animation/effects/PreviewStep.h"

#include "animation/effects/EffectItemSet.h"
#include "animation/effects/StepItemBuild.h"
#include "model/object/DibObject.h"
#include "model/object/ItemGeometry.h"
#include "model/object/ObjItem.h"

#include <new>

void SPreviewStep::Draw(BITMAPINFOHEADER* dst, POINT dstPos, int zoom) const {
    // The shadow goes first so that the image covers it. Either may be absent, and an empty step
    // draws nothing.
    if (shadow)
        BlendAtZoom(dst, dstPos, shadow.get(), shadowPosition, zoom, shadowThreshold);
    if (image)
        BlendAtZoom(dst, dstPos, image.get(), position, zoom, transparency);
}

PreviewStepPtr PreviewStepFromItem(const CObjItem* item) {
    auto step = std::make_unique<SPreviewStep>();
    const CDibObject* drawable = item ? item->GetObject() : nullptr;
    // Callers get an empty step here, not null, so they can use the result without a check.
    if (!drawable || !drawable->GetBitmap())
        return step;
    step->transparency = ClampTransparency(item->m_nTransparency);
    step->position = POINT{item->m_nX, item->m_nY};
    step->image.reset(CopyDib(drawable->GetBitmap()));
    if (!step->image)
        throw std::bad_alloc();
    if (const BITMAPINFOHEADER* shadow = drawable->GetShadowBitmap()) {
        step->shadow.reset(CopyDib(shadow));
        if (!step->shadow)
            throw std::bad_alloc();
        step->shadowPosition = ShadowPosition(*item);
        // Uses the transparency already clamped above, so a faded item fades its shadow as well.
        step->shadowThreshold =
            CDibObject::CombineTransparency(drawable->m_byShadowTransparency, step->transparency);
    }
    return step;
}

PreviewStepPtr RenderPreviewStep(CTransitionEffect& item, CObjItem& source, int step, int n) {
    CObjItem* rendered = GetEffectStepItem(&item, &source, step, n);
    // Compared by address: getting the source back means the step needs no image, and no reference
    // is taken or released for it.
    if (rendered == &source) {
        auto shown = std::make_unique<SPreviewStep>();
        shown->isSource = true;
        return shown;
    }
    // Held while it is copied: a new step item has no reference yet.
    SafeAddRef(rendered);
    PreviewStepPtr result;
    try {
        result = PreviewStepFromItem(rendered);
    } catch (const std::bad_alloc&) {
        // Drops a partly copied step, so an image is never shown without the shadow it should
        // have.
        result = std::make_unique<SPreviewStep>();
    }
    // Reached after success and after a failed copy alike; it balances the reference above and
    // lets go of the step item.
    SafeRelease(rendered);
    return result;
}

CObjItem* NewPrivateSourceCopy(const CObjItem& source) {
    const CDibObject* drawable = source.GetObject();
    if (!drawable || !drawable->GetBitmap())
        return nullptr;
    DibPtr image(CopyDib(drawable->GetBitmap()));
    if (!image)
        throw std::bad_alloc();
    auto copy = std::make_unique<CObjItem>(source);
    CDibObject* own = NewImageDrawable(std::move(image), POINT{source.m_nX, source.m_nY});
    // The new drawable is attached before the shadow is copied into it, so from here on it belongs
    // to the copy.
    copy->SetObject(own);
    CopyShadowFrom(*drawable, *own);
    return copy.release();
}
