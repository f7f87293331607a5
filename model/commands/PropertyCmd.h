// TPropertyCmd: the undo command of one property of an object, built from a field description.
// It holds the item by counted reference and the value the property had before the edit; Undo
// and Redo exchange that value with the property's, refresh what the field asks for (render,
// position) and update the views, and set the menu text to the other form.
//
// A field description is a struct with
//   using Value = ...;                         the saved value (copyable, SameValue-comparable)
//   static constexpr const char* kAction;      the action words of the menu text
//   static constexpr unsigned kFlags;          EEditFlags of its edit (PropertyEdit.h)
//   static bool Applies(const CObjItem&, int selector);
//   static Value Read(const CObjItem&, int selector);
//   static void Write(CObjItem&, const Value&, int selector);
// The selector tells fields of one kind apart at run time (which paint, which point
// coordinate); other fields ignore it.
#pragma once

#include "model/base/RefPtr.h"
#include "model/commands/PropertyValues.h"
#include "model/element/ElementBase.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/undo/UndoCmd.h"

#include <string>
#include <type_traits>
#include <utility>

class CShapeElement;
class RenderPaint;

// The item's content element, or null.
CElementBase* ElementOf(const CObjItem& item);
// The fill paint (which 0) or stroke paint (which 1) of the item's shape element; null for
// other content and other selectors.
RenderPaint* PaintOf(const CObjItem& item, int which);

// What a field lives in, found from the item: the item itself, its drawable, its content
// element of that class, or its outline of that class; null when the item has none.
template <class Owner> Owner* OwnerOf(const CObjItem& item) {
    if constexpr (std::is_same_v<Owner, CObjItem>) {
        return const_cast<CObjItem*>(&item);
    } else if constexpr (std::is_same_v<Owner, CDibObject>) {
        return item.GetObject();
    } else if constexpr (std::is_base_of_v<CElementBase, Owner>) {
        return dynamic_cast<Owner*>(ElementOf(item));
    } else {
        static_assert(std::is_base_of_v<CPathGear, Owner>);
        CElementBase* element = ElementOf(item);
        return element ? dynamic_cast<Owner*>(element->GetPathGear()) : nullptr;
    }
}

// A field that is a plain data member of its owner.
template <class Owner, class V, V Owner::*Member> struct TMemberAccess {
    using Value = V;
    static bool Applies(const CObjItem& item, int) { return OwnerOf<Owner>(item) != nullptr; }
    static Value Read(const CObjItem& item, int) { return OwnerOf<Owner>(item)->*Member; }
    static void Write(CObjItem& item, const Value& value, int) {
        OwnerOf<Owner>(item)->*Member = value;
    }
};

// After an exchange: with kEditRender the item is rendered again and, when an image came out
// and with kEditPosition, placed at the render origin; then the views are updated (hint 3).
void RefreshAfterSwap(CObjItem* item, unsigned flags);

template <class Field> class TPropertyCmd : public CUndoCmd {
public:
    using Value = typename Field::Value;
    static constexpr unsigned kEditFlags = Field::kFlags;

    // Takes a reference to the item, keeps the value before the edit; "Undo <action>".
    TPropertyCmd(CObjItem* target, Value saved, int selector = 0)
        : CUndoCmd(std::string("Undo ") + Field::kAction), m_pTarget(SafeAddRef(target)),
          m_Saved(std::move(saved)), m_nSelector(selector) {}
    ~TPropertyCmd() override { SafeRelease(m_pTarget); }

    // The exchange and its refresh, then "Redo <action>".
    void Undo() override {
        Exchange();
        SetName(std::string("Redo ") + Field::kAction);
    }
    // The same exchange, then "Undo <action>".
    void Redo() override {
        Exchange();
        SetName(std::string("Undo ") + Field::kAction);
    }

    // The field of an item, as the edits reach it.
    static bool Applies(const CObjItem& item, int selector = 0) {
        return Field::Applies(item, selector);
    }
    static Value Read(const CObjItem& item, int selector = 0) {
        return Field::Read(item, selector);
    }
    static void Write(CObjItem& item, const Value& value, int selector = 0) {
        Field::Write(item, value, selector);
    }

    CObjItem* GetTarget() const { return m_pTarget; }
    std::vector<CObjItem*> GetEditedItems() const override { return {m_pTarget}; }
    const Value& GetSavedValue() const { return m_Saved; }
    int GetSelector() const { return m_nSelector; }

private:
    // Nothing when the item no longer has the field (its outline was replaced meanwhile).
    void Exchange() {
        if (!m_pTarget || !Field::Applies(*m_pTarget, m_nSelector))
            return;
        Value current = Field::Read(*m_pTarget, m_nSelector);
        Field::Write(*m_pTarget, m_Saved, m_nSelector);
        m_Saved = std::move(current);
        RefreshAfterSwap(m_pTarget, Field::kFlags);
    }

    CObjItem* m_pTarget = nullptr; // one counted reference
    Value m_Saved;
    int m_nSelector;
};
