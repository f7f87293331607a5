// Fixtures for the property command tests: small objects of every content kind, and the round
// every property command goes through: the edit, then Undo, Redo and Undo, each leaving the
// field, the image and the item's place consistent and the Edit menu naming the next step.
#pragma once

#include "model/document/DocTestUtil.h"

#include "common/LastOf.h"
#include "model/commands/PropertyEdit.h"
#include "model/element/ShapeElement.h"
#include "model/object/ContentKinds.h"
#include "model/object/ObjectTestUtil.h"
#include "model/outline/PathGear.h"
#include "model/undo/UndoRefresh.h"

#include <functional>
#include <string>

// A shape element (count 0) around the outline: filled in the colour, no stroke, no bevel.
inline CShapeElement* NewShape(CPathGear* outline, COLORREF colour = RGB(200, 40, 40)) {
    auto* element = new CShapeElement;
    element->SetPathGear(outline);
    element->m_nBevelOn = 0;
    element->m_FillPaint.m_crColor = colour;
    element->m_StrokePaint.m_crColor = RGB(0, 0, 160);
    return element;
}

// An outline's box in banner pixels.
template <class Gear>
Gear* Boxed(Gear* gear, double left, double top, double width, double height) {
    gear->m_dLeft = left;
    gear->m_dTop = top;
    gear->m_dWidth = width;
    gear->m_dHeight = height;
    return gear;
}

// An item (count 0) showing the element through a drawable of the kind, rendered and placed at
// its render origin.
inline CObjItem* NewPlacedItem(CElementBase* element, int kind = CDibObject::kShape) {
    auto* object = new CDibObject(kind);
    object->SetContent(element);
    auto* item = NewItem(object, 0, 0);
    RenderItem(item);
    PositionItem(item);
    return item;
}

// The edit of the property to the value, for a case's edit; the selector as EditProperty takes it.
template <class Cmd> auto Edit(typename Cmd::Value value, int selector = 0) {
    return [=](CVantoraDoc* d, CObjItem* i) { return EditProperty<Cmd>(d, i, value, selector); };
}

// One property edit and what it changes.
struct SPropertyCase {
    const char* name;
    std::function<CObjItem*()> make; // a new item (count 0)
    std::function<EEditResult(CVantoraDoc*, CObjItem*)> edit;
    std::function<std::string(const CObjItem&)> field; // the edited state, read from the model
    const char* action;                                // the menu text's action words
};

class PropertyCmdFixture : public DocFixture {
protected:
    // The drawable's image equals a fresh render of its element, and the item sits at the
    // render origin; for drawables with a shadow, the shadow equals a freshly built one.
    static void ExpectConsistent(CObjItem* item) {
        CDibObject* object = item->GetObject();
        CElementBase* element = object->GetContent();
        ASSERT_NE(element, nullptr);
        BITMAPINFOHEADER* fresh = element->Render();
        ASSERT_NE(fresh, nullptr);
        ASSERT_NE(object->GetBitmap(), nullptr);
        EXPECT_EQ(object->GetBitmap()->biWidth, fresh->biWidth);
        EXPECT_EQ(object->GetBitmap()->biHeight, fresh->biHeight);
        EXPECT_EQ(Pixels(object->GetBitmap()), Pixels(fresh));
        if (!element->OwnsImage(fresh))
            FreeDib(fresh);
        POINT origin{};
        element->GetRenderOrigin(&origin);
        EXPECT_EQ(item->m_nX, origin.x);
        EXPECT_EQ(item->m_nY, origin.y);

        CDibObject copy(*object); // builds its shadow from the settings
        ASSERT_EQ(object->GetShadowBitmap() != nullptr, copy.GetShadowBitmap() != nullptr);
        if (copy.GetShadowBitmap()) {
            EXPECT_EQ(Pixels(object->GetShadowBitmap()), Pixels(copy.GetShadowBitmap()));
            EXPECT_EQ(object->m_nShadowOffsetX, copy.m_nShadowOffsetX);
            EXPECT_EQ(object->m_nShadowOffsetY, copy.m_nShadowOffsetY);
        }
    }

    std::string UndoText() const { return doc.m_UndoManager.GetUndoMenuState().text; }
    std::string RedoText() const { return doc.m_UndoManager.GetRedoMenuState().text; }

    // The edit, then Undo, Redo, Undo through the Edit menu.
    void RunCase(const SPropertyCase& c) {
        SCOPED_TRACE(c.name);
        doc.m_UndoManager.Clear();
        Ref<CObjItem> item = Hold(c.make());
        ExpectConsistent(item.get());
        const std::string before = c.field(*item);

        edit.updates.clear();
        ASSERT_EQ(c.edit(&doc, item.get()), EEditResult::kApplied);
        // The edit itself tells the views, once: they repaint and the bars load the object.
        EXPECT_EQ(edit.updates, std::vector<SUpdate>{(SUpdate{nullptr, kHintProperty, nullptr})});
        const std::string after = c.field(*item);
        ASSERT_NE(after, before);
        ExpectConsistent(item.get());
        EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 1);
        EXPECT_TRUE(doc.IsModified());
        const std::string undo = std::string("Undo ") + c.action;
        const std::string redo = std::string("Redo ") + c.action;
        EXPECT_EQ(UndoText(), undo);

        edit.updates.clear();
        doc.OnEditUndo();
        EXPECT_EQ(c.field(*item), before);
        ExpectConsistent(item.get());
        EXPECT_EQ(RedoText(), redo);
        EXPECT_EQ(UndoText(), "Can't &Undo");
        EXPECT_EQ(LastOf(edit.updates), (SUpdate{nullptr, kHintProperty, nullptr}));

        doc.OnEditRedo();
        EXPECT_EQ(c.field(*item), after);
        ExpectConsistent(item.get());
        EXPECT_EQ(UndoText(), undo);

        doc.OnEditUndo();
        EXPECT_EQ(c.field(*item), before);
        ExpectConsistent(item.get());

        doc.m_UndoManager.Clear();
        EXPECT_EQ(item->GetRefCount(), 1);
    }
};
