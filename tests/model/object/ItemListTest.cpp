// The counted item lists: every element holds one reference, kept order and the list
// operations' edge cases.
#include "ObjectTestUtil.h"

#include "model/object/ObjItemList.h"

#include <gtest/gtest.h>

namespace {

// New items start at count 0 and Hold adds one, so in these checks a count of 1 means the test
// alone holds the item and 2 means the list holds it too.
TEST(ObjItemList, InsertAtEdgeCases) {
    Ref<CObjItem> a = Hold(new CObjItem), b = Hold(new CObjItem), c = Hold(new CObjItem),
                  d = Hold(new CObjItem);
    CObjItemList list;
    list.AddTail(a.get());
    list.AddTail(b.get());
    list.InsertAt(1, c.get()); // before b
    EXPECT_EQ(ItemsOf(list), (std::vector<CObjItem*>{a.get(), c.get(), b.get()}));
    // Index 0 is in range, so only the duplicate check can refuse this call. A second reference
    // would raise b's count to 3.
    list.InsertAt(0, b.get()); // already listed: nothing
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(b->GetRefCount(), 2);
    list.InsertAt(4, d.get()); // count + 1: nothing
    list.InsertAt(-1, d.get());
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(d->GetRefCount(), 1);
    list.InsertAt(3, d.get()); // count: appends
    EXPECT_EQ(list.GetTail(), d.get());
    EXPECT_EQ(d->GetRefCount(), 2);
    EXPECT_EQ(list.IndexOf(c.get()), 1);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
}

TEST(ObjItemList, AddUniqueCopyAndRelease) {
    bool goneA = false, goneB = false;
    // Neither item goes through Hold, so the lists own the only references. The flags are declared
    // before the list because the item destructors write to them.
    auto* a = new ProbeItem(&goneA);
    auto* b = new ProbeItem(&goneB);
    {
        CObjItemList list;
        auto first = list.AddUnique(a);
        EXPECT_EQ(list.AddUnique(a), first);
        list.AddUnique(b);
        EXPECT_EQ(a->GetRefCount(), 1);
        {
            CObjItemList copy;
            // The target already lists b. Copy must give that reference back and take a new one,
            // which leaves b at 2: one for each list.
            copy.AddTail(b);
            copy.Copy(list);
            EXPECT_EQ(ItemsOf(copy), (std::vector<CObjItem*>{a, b}));
            EXPECT_EQ(b->GetRefCount(), 2);
            // Copying a list onto itself must keep its items; releasing the target's items before
            // reading the source would empty it.
            copy.Copy(copy);
            EXPECT_EQ(copy.GetCount(), 2);
        }
        EXPECT_EQ(a->GetRefCount(), 1);
        EXPECT_TRUE(list.Remove(a));
        EXPECT_TRUE(goneA);
        EXPECT_FALSE(list.Remove(a));
        EXPECT_FALSE(goneB);
    }
    EXPECT_TRUE(goneB); // the list released it on destruction
}

TEST(ObjItemList, ReleaseAllKeepsItemsOthersHold) {
    Ref<CObjItem> kept = Hold(new CObjItem);
    CObjItemList list;
    list.AddTail(kept.get());
    // The list has the only reference to this item, so ReleaseAll destroys it, while kept drops
    // from 2 to 1.
    list.AddTail(new CObjItem);
    list.ReleaseAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(kept->GetRefCount(), 1);
}

TEST(ObjItemList, FindByObject) {
    CDibObject* shown = NewSolidObject(1, 1, 0xFF000000);
    Ref<CDibObject> hold = Hold(shown);
    CObjItemList list;
    list.AddTail(new CObjItem);
    // Two items show the same drawable, and the search must return the earlier one in list order.
    CObjItem* first = NewItem(shown, 0, 0);
    list.AddTail(first);
    list.AddTail(NewItem(shown, 1, 1));
    auto node = list.FindByObject(shown);
    ASSERT_NE(node, list.end());
    EXPECT_EQ(*node, first);
    EXPECT_EQ(list.FindByObject(nullptr), list.begin()); // the item without a drawable
    Ref<CDibObject> other = Hold(new CDibObject);
    EXPECT_EQ(list.FindByObject(other.get()), list.end());
}

} // namespace
