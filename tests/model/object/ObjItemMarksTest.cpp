// Selection marks, the rotation handle and finding the handle under a point.
#include "ObjectTestUtil.h"

#include "model/outline/LinePathGear.h"
#include "model/outline/PathGearFactory.h"

#include <gtest/gtest.h>

namespace {

// An item whose content has a 4 x 4 box outline at (10, 20): handles at the corners and the
// middles of the sides, starting top-left and going clockwise.
Ref<CObjItem> BoxItem(CPathGear* outline = nullptr, double rotation = 0) {
    DibPtr image = Filled32(4, 4, 0xFFFF0000);
    auto* element = new CFixedElement(image.get());
    element->SetPathGear(outline ? outline : NewBox(10, 20, 4, 4));
    element->SetRotation(rotation);
    auto* object = new CDibObject(1);
    object->SetContent(element);
    return Hold(NewItem(object, 10, 20));
}

TEST(ObjItemMarks, HandleSquaresAtEachZoom) {
    Ref<CObjItem> item = BoxItem();
    const struct {
        int zoom;
        POINT first; // centre of the top-left square
    } cases[] = {{1, {110, 70}}, {2, {120, 90}}, {-2, {105, 60}}};
    for (const auto& c : cases) {
        CMarkRecorder dc;
        item->DrawSelectionMark(&dc, POINT{100, 50}, c.zoom, false);
        ASSERT_EQ(dc.calls.size(), 8u) << c.zoom;
        for (const auto& call : dc.calls) {
            EXPECT_EQ(call.what, "rect");
            EXPECT_EQ(call.colour, kSelectionColour);
            EXPECT_EQ(call.rect.right - call.rect.left, 6);
            EXPECT_EQ(call.rect.bottom - call.rect.top, 6);
        }
        EXPECT_EQ(dc.calls[0].rect,
                  (RECT{c.first.x - 3, c.first.y - 3, c.first.x + 3, c.first.y + 3}))
            << c.zoom;
    }
}

TEST(ObjItemMarks, LastItemGetsRotationHandle) {
    // Bounds (10, 20, 14, 24) at zoom 2 from origin (100, 50): centre (124, 94), arm
    // 4 + 30 = 34 long.
    const struct {
        double rotation;
        POINT end;
    } cases[] = {{0, {158, 94}}, {90, {124, 60}}, {180, {90, 94}}};
    for (const auto& c : cases) {
        Ref<CObjItem> item = BoxItem(nullptr, c.rotation);
        CMarkRecorder dc;
        item->DrawSelectionMark(&dc, POINT{100, 50}, 2, true);
        ASSERT_EQ(dc.calls.size(), 11u);
        EXPECT_EQ(dc.calls[0].colour, kLastSelectionColour);
        EXPECT_EQ(dc.calls[8].what, "ellipse");
        EXPECT_EQ(dc.calls[8].rect, (RECT{120, 90, 128, 98}));
        EXPECT_EQ(dc.calls[9].what, "line");
        EXPECT_EQ(dc.calls[9].from, (POINT{124, 94}));
        EXPECT_EQ(dc.calls[9].to, c.end) << c.rotation;
        EXPECT_EQ(dc.calls[9].colour, kRotateArmColour);
        EXPECT_EQ(dc.calls[10].icon, kRotateHandleIconId);
        EXPECT_EQ(dc.calls[10].rect, (RECT{c.end.x - 4, c.end.y - 4, c.end.x + 4, c.end.y + 4}));
    }
}

TEST(ObjItemMarks, OpenOutlinesHaveNoRotationHandleDrawn) {
    CPathGear* line = CreatePathGearByType(PathGearType::Line);
    ASSERT_FALSE(line->IsClosed());
    Ref<CObjItem> item = BoxItem(line);
    CMarkRecorder dc;
    item->DrawSelectionMark(&dc, POINT{0, 0}, 1, true);
    for (const auto& call : dc.calls)
        EXPECT_EQ(call.what, "rect");
    EXPECT_EQ(dc.calls.size(), size_t(line->GetHandleCount()));
}

TEST(ObjItemMarks, HandleFromPoint) {
    Ref<CObjItem> item = BoxItem();
    const struct {
        POINT p;
        double scale;
        int handle;
    } cases[] = {
        {{11, 20}, 1, 0}, // within 3 of handles 0 and 1: the lower index wins
        {{14, 21}, 1, 1}, // handles 1, 2 and 3: the lowest
        {{17, 20}, 1, 2}, // 3 units away still counts
        {{18, 20}, 1, kNoHandle},
        {{44, 22}, 1, kRotateHandle}, // arm end (44, 22) at scale 1
        {{47, 25}, 1, kRotateHandle},
        {{48, 22}, 1, kNoHandle},
        {{29, 22}, 2, kRotateHandle}, // arm end (58, 44) in screen units at scale 2
        {{44, 22}, 2, kNoHandle},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item->HandleFromPoint(c.p, c.scale), c.handle)
            << c.p.x << "," << c.p.y << " scale " << c.scale;
}

TEST(ObjItemMarks, NoContentNoHandles) {
    Ref<CObjItem> bare = Hold(new CObjItem);
    EXPECT_EQ(bare->HandleFromPoint(POINT{0, 0}, 1), kNoHandle);
    Ref<CObjItem> plain = Hold(NewItem(NewSolidObject(2, 2, 0xFFFFFFFF), 0, 0));
    EXPECT_EQ(plain->HandleFromPoint(POINT{0, 0}, 1), kNoHandle);
    CMarkRecorder dc;
    plain->DrawSelectionMark(&dc, POINT{0, 0}, 1, true);
    EXPECT_TRUE(dc.calls.empty());
}

TEST(ObjItemMarks, RotationHandleIsTestedForOpenOutlinesToo) {
    // A line from (0, 0) to (10, 0): centre (5, 0), arm 5 + 30 long, ending at (40, 0).
    auto* line = new CLinePathGear;
    line->End() = SDoublePoint{10, 0};
    Ref<CObjItem> item = BoxItem(line);
    EXPECT_EQ(item->HandleFromPoint(POINT{40, 0}, 1), kRotateHandle);
    EXPECT_EQ(item->HandleFromPoint(POINT{10, 0}, 1), 1);
}

} // namespace
