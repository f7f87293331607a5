/*
 * Owns the transition items, publishes them in a global table, and answers which of them suit a
 * frame and what a given step shows. One pointer array fixes the list order, and the table,
 * GetItem and IndexOf all follow it. The pointers refer to members of the set itself, so they are
 * valid only while it lives.
 */
#include "animation/effects/EffectItemSet.h"

#include "model/element/ElementBase.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/outline/PathGear.h"

CTransitionEffect* EffectItemTable[kEffectItemCount] = {};

// The order here defines each item's index, which is also what the stored setting refers to, so
// moving an entry changes what a saved index selects.
CEffectItemSet::CEffectItemSet()
    : m_Items{&m_Static,        &m_TurnPage,        &m_Wave,
              &m_SlideRoll,     &m_Gate3D,          &m_Flip3D,
              &m_Rotate3D,      &m_MoveSlider,      &m_Expand,
              &m_Rotate,        &m_RotateRectangle, &m_Crush,
              &m_CrushReveal,   &m_QuartersSlider,  &m_Zoom,
              &m_Pull,          &m_StretchSlider,   &m_Stretch,
              &m_Light,         &m_Blinds,          &m_Ellipse,
              &m_Diamond,       &m_Squares,         &m_Circles,
              &m_Diamonds,      &m_Dissolve,        &m_Mosaic,
              &m_Clocks,        &m_Sweep,           &m_EyeOpen,
              &m_RandomSquares, &m_RandomBars,      &m_RevealV,
              &m_Triangles,     &m_Stripe,          &m_Tie,
              &m_Gray,          &m_Emboss,          &m_BrightnessContrast,
              &m_Noise} {
    for (int i = 0; i < kEffectItemCount; ++i)
        EffectItemTable[i] = m_Items[i];
}

CEffectItemSet::~CEffectItemSet() {
    // Only entries still naming this set's items are cleared; if another set has filled the table
    // since, its pointers survive.
    for (int i = 0; i < kEffectItemCount; ++i)
        if (EffectItemTable[i] == m_Items[i])
            EffectItemTable[i] = nullptr;
}

CTransitionEffect* CEffectItemSet::GetItem(int index) {
    return index >= 0 && index < kEffectItemCount ? m_Items[index] : nullptr;
}

int CEffectItemSet::IndexOf(const CTransitionEffect* item) const {
    // Items are compared by address, so a clone of a listed item gives -1.
    for (int i = 0; i < kEffectItemCount; ++i)
        if (m_Items[i] == item)
            return i;
    return -1;
}

bool IsEffectItemListed(const CTransitionEffect& item, const CAnimFrame& frame) {
    const CObjItem* selected = frame.m_SelList.GetTail();
    // The text test comes first and decides alone: a text-only item is refused without a text
    // shape, even if it also has kFrameAllowed.
    if (item.HasFlags(EffectFlags::kTextOnly)) {
        const CDibObject* drawable = selected ? selected->GetObject() : nullptr;
        const CElementBase* content = drawable ? drawable->GetContent() : nullptr;
        const CPathGear* outline = content ? content->GetPathGear() : nullptr;
        return drawable && drawable->m_nKind == CDibObject::kShape && outline &&
               outline->GetType() == PathGearType::Text;
    }
    if (item.HasFlags(EffectFlags::kFrameAllowed))
        return true;
    return item.HasFlags(EffectFlags::kObjectChosen) && selected != nullptr;
}

CObjItem* GetEffectStepItem(CTransitionEffect* item, CObjItem* source, int step, int n) {
    if (!item || !source)
        return nullptr;
    // RenderStep receives 0 to n - 1 in both directions. With n = 10, entering renders steps 0 to
    // 9 and returns the source at 10; leaving returns the source at 0 and renders steps 1 to 10 as
    // 0 to 9.
    if (item->IsEntering())
        return step == n ? source : item->RenderStep(source, step, n);
    return step == 0 ? source : item->RenderStep(source, step - 1, n);
}
