// The shared images an item's drawable uses: the element's texture and, for shapes, the fill's
// and the stroke's image or pattern.

#include "dib/DibHelpers.h"
#include "model/element/ElementBase.h"
#include "model/image/ImageSourceList.h"
#include "model/object/ContentKinds.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/paint/RenderPaint.h"

#include <functional>

namespace {

// One place that refers to an image source, and how to make it refer to another.
struct SImageSlot {
    // Plain pointer without a counted reference; it relies on the content or paint that refers to
    // the source.
    CImageSource* source;
    // Captures the content or paint by raw pointer, so a slot is only usable while the item keeps
    // its drawable and that drawable its content.
    std::function<void(CImageSource*)> set;
};

CElementBase* ContentOf(const CObjItem& item) {
    return item.GetObject() ? item.GetObject()->GetContent() : nullptr;
}

// The paints of a shape drawable, fill first; none for other drawables.
void GetPaints(const CObjItem& item, RenderPaint* paints[2]) {
    // Both entries are set even on the early return, so callers can loop over the pair and skip
    // the nulls.
    paints[0] = paints[1] = nullptr;
    CElementBase* content = ContentOf(item);
    if (!content || item.GetObject()->m_nKind != CDibObject::kShape)
        return;
    paints[0] = GetFillPaint(content);
    paints[1] = GetStrokePaint(content);
}

// The images of the kind in use: the texture, and each paint's image or pattern by its kind.
std::vector<SImageSlot> ImageSlots(const CObjItem& item, int32_t kind) {
    std::vector<SImageSlot> slots;
    CElementBase* content = ContentOf(item);
    if (!content)
        return slots;
    // Drops null sources and those of another kind, so the users of the slots can call the source
    // without a null check.
    auto add = [&](CImageSource* source, std::function<void(CImageSource*)> set) {
        if (source && source->GetKind() == kind)
            slots.push_back(SImageSlot{source, std::move(set)});
    };
    add(content->GetTexture(), [content](CImageSource* s) { content->SetTexture(s); });
    RenderPaint* paints[2];
    GetPaints(item, paints);
    // Only the source that the paint's current kind selects is listed: a paint set to pattern does
    // not report an image it may also hold. One source used by both texture and fill gives two
    // slots.
    for (RenderPaint* paint : paints) {
        if (!paint)
            continue;
        if (paint->m_nKind == RenderPaint::kImage)
            add(paint->GetImage(), [paint](CImageSource* s) { paint->SetImage(s); });
        else if (paint->m_nKind == RenderPaint::kPattern)
            add(paint->GetPattern(), [paint](CImageSource* s) { paint->SetPattern(s); });
    }
    return slots;
}

// The list's source for the same file as the slot's, when it is another source.
CFileImageSource* SameFileIn(const CImageSourceList& list, const CImageSource* source) {
    const auto* file = dynamic_cast<const CFileImageSource*>(source);
    if (!file)
        return nullptr;
    CFileImageSource* found =
        list.FindFile(file->GetFileTime(), file->GetFileSize(), file->GetPath());
    // Finding the slot's own source counts as no match, since copying its pixels or binding to it
    // would change nothing.
    return found == source ? nullptr : found;
}

} // namespace

CResImageSource* CObjItem::FindBuiltinImage(int32_t number) const {
    CElementBase* content = ContentOf(*this);
    if (!content)
        return nullptr;
    auto* texture = dynamic_cast<CResImageSource*>(content->GetTexture());
    // The class alone is not enough: the kind must be built-in too before the number is compared.
    if (texture && texture->GetKind() == CImageSource::kBuiltin &&
        texture->GetImageNumber() == number)
        return texture;
    RenderPaint* paints[2];
    GetPaints(*this, paints);
    // Fill comes before stroke, so the fill's source is returned when both match. Unlike
    // ImageSlots, this loop does not look at the paint's kind but leaves the search to the paint.
    for (const RenderPaint* paint : paints)
        if (CResImageSource* found = paint ? paint->FindBuiltinImage(number) : nullptr)
            return found;
    return nullptr;
}

CFileImageSource* CObjItem::FindFileImage(int64_t fileTime, uint32_t size,
                                          const std::string& path) const {
    CElementBase* content = ContentOf(*this);
    if (!content)
        return nullptr;
    // The cast gives null for a missing texture or one of another source class, and the search
    // goes on with the paints.
    auto* texture = dynamic_cast<CFileImageSource*>(content->GetTexture());
    if (texture && texture->IsSameFile(fileTime, size, path))
        return texture;
    RenderPaint* paints[2];
    GetPaints(*this, paints);
    for (const RenderPaint* paint : paints)
        if (CFileImageSource* found = paint ? paint->FindFileImage(fileTime, size, path) : nullptr)
            return found;
    return nullptr;
}

bool CObjItem::LacksBuiltinImage() const {
    for (const SImageSlot& slot : ImageSlots(*this, CImageSource::kBuiltin))
        if (!slot.source->GetImage())
            return true;
    return false;
}

void CObjItem::CollectFileImages(CImageSourceList& list) const {
    // The same source can fill several slots, or already be in the list from another item, hence
    // AddUnique.
    for (const SImageSlot& slot : ImageSlots(*this, CImageSource::kFile))
        list.AddUnique(slot.source);
}

void CObjItem::ResolveFileImageIds(const CImageSourceList& list) {
    for (const SImageSlot& slot : ImageSlots(*this, CImageSource::kFile)) {
        // Checked afresh for each slot: when texture and fill share a source, the first slot fills
        // it and the second is skipped.
        if (slot.source->GetImage())
            continue;
        const CFileImageSource* found = SameFileIn(list, slot.source);
        // The pixels go into the source itself, so everything else that refers to this source sees
        // them too. The copy gives it a block of its own, apart from the one the list's source
        // frees.
        if (found && found->GetImage())
            slot.source->SetImage(CopyDib(found->GetImage()));
    }
}

void CObjItem::BindFileImages(const CImageSourceList& list) {
    for (const SImageSlot& slot : ImageSlots(*this, CImageSource::kFile)) {
        if (slot.source->GetImage())
            continue;
        // Here only this item's texture or paint changes its reference; the old source stays
        // without pixels for others that use it. The found source is taken whether or not it has
        // pixels, and slot.source is not read again after the switch.
        if (CFileImageSource* found = SameFileIn(list, slot.source))
            slot.set(found);
    }
}
