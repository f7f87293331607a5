// A frame's operations on its selection as a whole: the stacking passes, the flattened image of
// the selected items, and moving the selection near the edge of the coordinate range.
#include "model/object/ObjectTestUtil.h"

#include "dib/Compositing.h"
#include "model/frame/AnimFrame.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// A frame of items named by letters, bottom first; the letters of `selected` are selected.
struct SLettered {
    Ref<CAnimFrame> frame = Hold(new CAnimFrame);
    std::vector<CObjItem*> items;

    SLettered(const std::string& letters, const std::string& selected) {
        for (size_t i = 0; i < letters.size(); ++i) {
            // The index goes into the blue byte, so the items differ in colour as well as in
            // address.
            CObjItem* item = NewItem(NewSolidObject(1, 1, 0xFF000000u | uint32_t(i)), 0, 0);
            items.push_back(item);
            // The list holds the reference to the item, so the raw pointers in items are good only
            // as long as the frame lives.
            frame->m_ObjList.AddTail(item);
        }
        // A letter is turned into an index, for example C into 2. It must therefore be one of the
        // letters the frame was built from.
        for (char c : selected)
            frame->m_SelList.AddTail(items[size_t(c - 'A')]);
    }
    // Reads the list from the bottom and turns each pointer back into its letter. An item lost by
    // a pass would be missing from the result and one inserted twice would appear twice, so
    // comparing strings catches both.
    std::string Order() const {
        std::string order;
        for (CObjItem* item : frame->m_ObjList)
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i] == item)
                    order += char('A' + i);
        return order;
    }
};

enum class EPass { Raise, Lower, ToTop, ToBottom };

// Lets the tables below name a pass as data. The result is that of the frame's method, which tells
// whether anything moved.
bool RunPass(CAnimFrame& frame, EPass pass) {
    switch (pass) {
    case EPass::Raise:
        return frame.RaiseSelection();
    case EPass::Lower:
        return frame.LowerSelection();
    case EPass::ToTop:
        return frame.RaiseSelectionToTop();
    case EPass::ToBottom:
        return frame.LowerSelectionToBottom();
    }
    return false;
}

} // namespace

TEST(AnimFrameSelection, StackingPassesMoveSelectedItemsPastTheirNeighbours) {
    // Raising B and C in ABCD takes C past D first, giving ABDC, then B past D, giving ADBC.
    // Moving C and D to the bottom takes each of them two places down, giving CDAB.
    const struct {
        const char* selected;
        EPass pass;
        const char* order;
    } cases[] = {
        {"AC", EPass::ToTop, "BADC"},    // the highest reaches the top, the rest rise with it
        {"AC", EPass::Raise, "BADC"},    //
        {"BC", EPass::Raise, "ADBC"},    // neighbours keep their order
        {"A", EPass::ToTop, "BCDA"},     //
        {"BD", EPass::Lower, "BADC"},    //
        {"C", EPass::ToBottom, "CABD"},  //
        {"CD", EPass::ToBottom, "CDAB"}, //
        {"D", EPass::Raise, "ABCD"},     // already on top
        {"A", EPass::ToBottom, "ABCD"},  // already at the bottom
    };
    for (const auto& c : cases) {
        SLettered frame("ABCD", c.selected);
        const bool moved = RunPass(*frame.frame, c.pass);
        EXPECT_EQ(frame.Order(), c.order) << c.selected << " pass " << int(c.pass);
        // The returned flag has to agree with the visible result: true exactly when the order is
        // no longer ABCD. The selection itself must keep its items.
        EXPECT_EQ(moved, std::string(c.order) != "ABCD") << c.selected;
        EXPECT_EQ(frame.frame->m_SelList.GetCount(), int(std::string(c.selected).size()));
    }
}

TEST(AnimFrameSelection, ASelectionOutsideTheListEndsAtOnce) {
    SLettered frame("ABCD", "");
    Ref<CObjItem> stranger = Hold(NewItem(NewSolidObject(1, 1, 0xFFFFFFFF), 0, 0));
    // The stranger is selected but is not in the item list, so no pass can bring it to the top or
    // the bottom. A pass that repeats until it gets there would not end.
    frame.frame->m_SelList.AddTail(stranger.get());
    for (EPass pass : {EPass::Raise, EPass::Lower, EPass::ToTop, EPass::ToBottom}) {
        EXPECT_FALSE(RunPass(*frame.frame, pass));
        EXPECT_EQ(frame.Order(), "ABCD");
    }
    // A count of 1 is the list's own hold, so the passes that moved nothing have left no extra
    // references behind.
    for (CObjItem* item : frame.items)
        EXPECT_EQ(item->GetRefCount(), 1);
}

TEST(AnimFrameSelection, FlattenedSelectionLooksLikeTheFrameWithoutTheOthers) {
    // A red 2 x 2 at (1, 1) with a drop shadow, under a half-transparent blue 2 x 2 at (2, 2);
    // an unselected green item between them stays out.
    auto* shadowed = NewSolidObject(2, 2, 0xFFFF0000);
    shadowed->m_nShadowStyle = CDibObject::kDropShadow;
    shadowed->m_nAngle = 180;
    shadowed->m_nDistance = 1;
    shadowed->m_nDropSize = 0;
    // The object already has its image when the shadow fields are set, so the shadow has to be
    // rebuilt by hand.
    shadowed->UpdateShadow();
    ASSERT_NE(shadowed->GetShadowBitmap(), nullptr);
    Ref<CAnimFrame> frame = Hold(new CAnimFrame);
    CObjItem* red = NewItem(shadowed, 1, 1, 30);
    CObjItem* green = NewItem(NewSolidObject(5, 5, 0xFF00FF00), 0, 0);
    CObjItem* blue = NewItem(NewSolidObject(2, 2, 0xFF0000FF), 2, 2, 100);
    for (CObjItem* item : {red, green, blue})
        frame->m_ObjList.AddTail(item);
    // Blue is selected before red although red lies beneath it. The flattened image must follow
    // the stacking order, not the order of selection.
    frame->m_SelList.AddTail(blue);
    frame->m_SelList.AddTail(red);

    int64_t extent[4];
    ASSERT_TRUE(frame->GetSelectionExtent(extent));
    POINT origin{};
    DibPtr flat = frame->FlattenSelection(&origin);
    ASSERT_TRUE(flat);
    EXPECT_EQ(origin.x, extent[0]);
    EXPECT_EQ(origin.y, extent[1]);
    EXPECT_EQ(flat->biWidth, extent[2] - extent[0]);
    EXPECT_EQ(flat->biHeight, extent[3] - extent[1]);

    // The reference picture comes from a second frame that shares the same two items, added bottom
    // first and without the green one.
    Ref<CAnimFrame> alone = Hold(new CAnimFrame);
    alone->m_ObjList.AddTail(red);
    alone->m_ObjList.AddTail(blue);
    DibPtr whole(alone->RenderToDib(nullptr, 8, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Banner pixel (x, y) is shifted by the origin to find its place in the flattened
            // image. Outside that image the full rendering must be 0, which shows that the extent
            // cuts nothing off.
            const int fx = x - origin.x, fy = y - origin.y;
            const bool inside = fx >= 0 && fy >= 0 && fx < flat->biWidth && fy < flat->biHeight;
            EXPECT_EQ(inside ? GetPx(flat.get(), fx, fy) : 0u, GetPx(whole.get(), x, y))
                << x << "," << y;
        }
}

TEST(AnimFrameSelection, NothingToFlattenWithoutASelectedImage) {
    Ref<CAnimFrame> frame = Hold(new CAnimFrame);
    // This object has no bitmap, so it adds nothing to the extent. The second item does have one
    // but is not selected.
    CObjItem* empty = NewItem(new CDibObject, 0, 0);
    frame->m_ObjList.AddTail(empty);
    frame->m_ObjList.AddTail(NewItem(NewSolidObject(1, 1, 0xFFFFFFFF), 0, 0));
    frame->m_SelList.AddTail(empty);
    int64_t extent[4];
    EXPECT_FALSE(frame->GetSelectionExtent(extent));
    EXPECT_FALSE(frame->FlattenSelection(nullptr));
}

TEST(AnimFrameSelection, ExtentAndMovesNearTheEdgeOfTheRange) {
    Ref<CAnimFrame> frame = Hold(new CAnimFrame);
    auto* object = NewSolidObject(4, 4, 0xFFFFFFFF);
    object->SetContent(new CFixedElement(object->GetBitmap()));
    // The outline starts at the same place as the item, so the two can be compared after the move.
    object->GetContent()->SetPathGear(NewBox(INT_MAX - 6, 0, 4, 4));
    CObjItem* item = NewItem(object, INT_MAX - 6, 0);
    frame->m_ObjList.AddTail(item);
    frame->m_SelList.AddTail(item);
    int64_t extent[4];
    ASSERT_TRUE(frame->GetSelectionExtent(extent));
    // The right edge is INT_MAX - 6 + 4 = INT_MAX - 2. The extent is 64 bits wide because an item
    // further right would have an edge that no int can hold.
    EXPECT_EQ(extent[2], int64_t(INT_MAX) - 2);

    // The position stops at the edge; the outline moves as far as the position did.
    frame->OffsetSelection(POINT{10, -3});
    // Only 6 of the 10 pixels asked for are left before the edge. Moving the outline by the full
    // 10 would put it at INT_MAX + 4, away from its item.
    EXPECT_EQ(item->m_nX, INT_MAX);
    EXPECT_EQ(item->m_nY, -3);
    double bounds[4];
    item->GetOutlineBounds(bounds);
    EXPECT_EQ(bounds[0], double(INT_MAX));
    EXPECT_EQ(bounds[1], -3.0);
}
