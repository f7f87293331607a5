// The property bars' edits: what each does beyond its command's field (the shape picked in
// place of another, the limits a file must keep within, the values the controls cannot hold),
// and that a refused edit leaves the object and the history as they were.
#include "model/commands/PropertyCmdTestUtil.h"

#include "model/commands/DimensionCmds.h"
#include "model/edits/PropertyEdits.h"
#include "model/element/ImageElement.h"
#include "model/outline/CurvePathGear.h"
#include "model/outline/PathGearFactory.h"
#include "model/outline/PlainShapes.h"
#include "model/outline/RoundShapes.h"
#include "model/outline/SymbolPathGear.h"
#include "model/project/ElementChunkIO.h"
#include "model/project/ProjectFile.h"
#include "model/project/ProjectReadStore.h"
#include "platform/FileException.h"

#include <cstring>

namespace {

CObjItem* Box(int kind, double left, double top, double width, double height) {
    CShapePathGear* outline = CreateShapePathGear(kind, width, height);
    // The position is set before NewPlacedItem, which places the item by its outline.
    outline->m_dLeft = left;
    outline->m_dTop = top;
    return NewPlacedItem(NewShape(outline));
}

CObjItem* Line(SDoublePoint start, SDoublePoint end) {
    auto* line = new CLinePathGear;
    line->Start() = start;
    line->End() = end;
    CShapeElement* element = NewShape(line);
    // A line encloses no area, so the stroke is what gives it an image.
    element->m_bFilled = 0;
    element->m_dStrokeWidth = 2;
    return NewPlacedItem(element);
}

// The content comes back as the base type; the tests cast its outline to the class they built it
// with.
CElementBase* ElementOfItem(const CObjItem& item) {
    return item.GetObject()->GetContent();
}

} // namespace

class PropertyEditsTest : public PropertyCmdFixture {
protected:
    void SetUp() override {
        PropertyCmdFixture::SetUp();
        ASSERT_TRUE(doc.OnNewDocument());
        // The tests work in the first frame of the new document. The pointer is good as long as
        // that frame stays in the document.
        frame = doc.GetFrame(0);
    }
    // Puts the item in the frame, which holds it from then on.
    CObjItem* InFrame(CObjItem* item) {
        frame->m_ObjList.AddTail(item);
        return item;
    }

    CAnimFrame* frame = nullptr;
};

TEST_F(PropertyEditsTest, PointEditsStopWhereTheReaderWouldRefuseTheFile) {
    // One verdict for the edit and the reader: an accepted point is one a saved file holds.
    const struct {
        int coordinate, value;
        bool accepted;
    } cases[] = {
        {kPointEndX, 30000, true},
        {kPointEndX, 40000, false},       // a render side past 32767
        {kPointEndY, -33000, false},      // upright as well
        {kPointStartX, -1048576, false},  // far beyond any render
        {kPointStartY, 2000000000, false} // held to the outline range first, still too far
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        messages.clear();
        // A new horizontal line for each case, 100 long, so that an accepted edit does not shift
        // the start of the next one.
        CObjItem* item = InFrame(Line({10, 10}, {110, 10}));
        const SDoublePoint before =
            static_cast<CLinePathGear*>(ElementOfItem(*item)->GetPathGear())->End();
        // The accepted case leaves its step in the history, so the count is compared with the one
        // just before the edit and not with zero.
        const int undo = doc.m_UndoManager.GetUndoCount();
        const EEditOutcome outcome = EditPoint(&doc, item, c.coordinate, c.value);
        EXPECT_EQ(outcome == EEditOutcome::kApplied, c.accepted);
        EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), undo + (c.accepted ? 1 : 0));
        // A refusal is told to the user exactly once, and an accepted edit says nothing.
        EXPECT_EQ(messages.size(), c.accepted ? 0u : 1u);

        // The reader's check of the same object with the point written.
        auto* line = static_cast<CLinePathGear*>(ElementOfItem(*item)->GetPathGear());
        // A refused edit has not written its point, so the test writes it by hand to let the
        // reader judge the same geometry. The points are saved first so this can be taken back.
        const std::array<SDoublePoint, 2> kept = line->m_points;
        // Half the coordinate picks the point and the remainder picks the axis, so the constants
        // must run x then y for the start, then for the end. The value is clamped as the edit
        // clamps it: 2000000000 becomes 1048576.
        SDoublePoint& point = line->m_points[size_t(c.coordinate / 2)];
        (c.coordinate % 2 ? point.y : point.x) = std::clamp(c.value, -1048576, 1048576);
        // The check receives the element itself, so the file can stay empty.
        CMemFile file(std::vector<BYTE>{}, "test.vtb");
        CProjectReadStore store;
        bool read = true;
        try {
            CElementChunkIO::CheckRenderExtent(file, *ElementOfItem(*item), store);
        } catch (const CFileException&) {
            // The reader reports a render that is too large by throwing; that it returns normally
            // is its consent.
            read = false;
        }
        EXPECT_EQ(read, c.accepted);
        // Put back before the next check, which would otherwise see the value written by the test
        // instead of what the edit left.
        line->m_points = kept;
        if (!c.accepted) {
            EXPECT_EQ(line->End(), before);
        }
    }
}

TEST_F(PropertyEditsTest, APickedShapeTakesTheDisplayedBox) {
    // A 50 x 20 rectangle shown twice as wide and three times as high.
    CObjItem* item = InFrame(Box(PathGearType::Rectangle, 10, 20, 50, 20));
    CElementBase* element = ElementOfItem(*item);
    // The scales are written directly, so the item has to be rendered and positioned by hand
    // before the edit sees a consistent object.
    element->m_dScaleX = 2;
    element->m_dScaleY = 3;
    RenderItem(item);
    PositionItem(item);

    // The new outline takes the size on screen: 50 x 2 = 100 wide and 20 x 3 = 60 high, with the
    // corner still at (10, 20).
    ASSERT_EQ(ChangeShapeStyle(&doc, item, PathGearType::Ellipse), EEditOutcome::kApplied);
    const auto* ellipse = dynamic_cast<const CShapePathGear*>(element->GetPathGear());
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->GetType(), PathGearType::Ellipse);
    EXPECT_DOUBLE_EQ(ellipse->m_dLeft, 10);
    EXPECT_DOUBLE_EQ(ellipse->m_dTop, 20);
    EXPECT_DOUBLE_EQ(ellipse->m_dWidth, 100);
    EXPECT_DOUBLE_EQ(ellipse->m_dHeight, 60);
    // The scales are now part of the outline's size. Left at 2 and 3, they would be applied twice
    // and show 200 x 180.
    EXPECT_EQ(element->m_dScaleX, 1.0);
    EXPECT_EQ(element->m_dScaleY, 1.0);
    ExpectConsistent(item);
    EXPECT_EQ(UndoText(), "Undo Modify Shape Style");
    EXPECT_EQ(ChangeShapeStyle(&doc, item, PathGearType::Ellipse), EEditOutcome::kUnchanged);

    // The outline and both scales belong to one step. Restoring just the outline would show the
    // rectangle at 50 x 20.
    doc.OnEditUndo();
    EXPECT_EQ(element->GetPathGear()->GetType(), PathGearType::Rectangle);
    EXPECT_EQ(element->m_dScaleX, 2.0);
    EXPECT_EQ(element->m_dScaleY, 3.0);
    ExpectConsistent(item);
}

TEST_F(PropertyEditsTest, ASymbolThatDrawsNothingLeavesTheOldOutline) {
    // No symbol fonts: the symbol's glyph is empty and renders no image.
    CObjItem* item = InFrame(Box(PathGearType::Ellipse, 0, 0, 40, 40));
    CElementBase* element = ElementOfItem(*item);
    // The outline and the image are compared by address, so the refused edit may not even replace
    // them with equal copies.
    CPathGear* old = element->GetPathGear();
    const BITMAPINFOHEADER* image = item->GetObject()->GetBitmap();
    EXPECT_EQ(ChangeShapeStyle(&doc, item, PathGearType::FirstSymbol + 40), EEditOutcome::kRefused);
    EXPECT_EQ(element->GetPathGear(), old);
    EXPECT_EQ(item->GetObject()->GetBitmap(), image);
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
    EXPECT_FALSE(doc.IsModified());
    // Ids of no outline at all.
    for (int id : {PathGearType::ShapeKindCount, PathGearType::Line, PathGearType::SymbolEnd})
        EXPECT_EQ(ChangeShapeStyle(&doc, item, id), EEditOutcome::kRefused) << id;
}

TEST_F(PropertyEditsTest, TheBackgroundsRoundRectangleTakesTheShownRoundness) {
    CObjItem* background = doc.GetBackgroundItem();
    ASSERT_EQ(ChangeBackgroundShape(&doc, background, PathGearType::RoundRect, 33),
              EEditOutcome::kApplied);
    const auto* round = dynamic_cast<const CRoundRectPathGear*>(doc.GetBackgroundOutline());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->m_dRoundness, 33.0);
    // The outline takes over the 468 x 60 of the new document's background; picking a shape does
    // not resize the banner.
    EXPECT_EQ(round->m_dWidth, 468.0);
    EXPECT_EQ(round->m_dHeight, 60.0);
    ExpectConsistent(background);
    // The roundness counts only when the shape changes. With a round rectangle already in place,
    // 10 is ignored and 33 stays.
    EXPECT_EQ(ChangeBackgroundShape(&doc, background, PathGearType::RoundRect, 10),
              EEditOutcome::kUnchanged);
    EXPECT_EQ(ChangeBackgroundShape(&doc, background, 99, 10), EEditOutcome::kRefused);
    // One Undo reaches the rectangle, because the unchanged and the refused calls left no steps.
    doc.OnEditUndo();
    EXPECT_EQ(doc.GetBackgroundOutline()->GetType(), PathGearType::Rectangle);
}

TEST_F(PropertyEditsTest, AnImageWithoutPixelsHasNoSizeToScaleTo) {
    // No image is set, so there is no pixel size to divide the wanted 100 x 50 by. The edit has to
    // refuse before working out a scale.
    auto* element = new CImageElement;
    CObjItem* item = InFrame(NewPlacedItem(element, CDibObject::kImage));
    EXPECT_EQ(EditImageSize(&doc, item, 100, 50), EEditOutcome::kRefused);
    EXPECT_EQ(element->m_dScaleX, 1.0);
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
}

TEST_F(PropertyEditsTest, ValuesBeyondTheControlsAreHeldToTheirRanges) {
    CObjItem* item = InFrame(Box(PathGearType::Rectangle, 0, 0, 40, 40));
    // The extreme integers also show that the difference from the present position is worked out
    // without overflow before the outline is moved by it.
    ASSERT_EQ(EditOffsetX(&doc, item, INT32_MAX), EEditOutcome::kApplied);
    EXPECT_EQ(item->m_nX, 1048576);
    ASSERT_EQ(EditOffsetY(&doc, item, INT32_MIN), EEditOutcome::kApplied);
    EXPECT_EQ(item->m_nY, -1048576);
    // The outline moved with the item.
    EXPECT_EQ(static_cast<CShapePathGear*>(ElementOfItem(*item)->GetPathGear())->m_dTop,
              -1048576.0);
    ASSERT_EQ(EditTransparency(&doc, item, 400), EEditOutcome::kApplied);
    EXPECT_EQ(item->m_nTransparency, 255);
    // Each side is held to 1 through 2000 on its own: 0 becomes 1 and 5000 becomes 2000.
    ASSERT_EQ(EditShapeSize(&doc, item, 0, 5000), EEditOutcome::kApplied);
    const auto* box = static_cast<CShapePathGear*>(ElementOfItem(*item)->GetPathGear());
    EXPECT_EQ(box->m_dWidth, 1.0);
    EXPECT_EQ(box->m_dHeight, 2000.0);
    EXPECT_EQ(EditScale(&doc, item, 0, 1), EEditOutcome::kRefused);
    // A scale is refused and not clamped. NaN compares false with any bound, so an ordinary clamp
    // would let it through.
    EXPECT_EQ(EditScale(&doc, item, std::nan(""), 1), EEditOutcome::kRefused);
}

TEST_F(PropertyEditsTest, ASideGivenAsShownKeepsTheObjectsSize) {
    // Beyond the range a typed side is held to, and a fraction the page rounds away.
    CObjItem* wide = InFrame(Box(PathGearType::Rectangle, 0, 0, 2400, 30.6));
    // The width repeats what is shown, so it is left alone although it is past 2000; only the
    // height is edited. Without this rule, changing the height would shrink the object to 2000.
    ASSERT_EQ(EditShapeSize(&doc, wide, 2400, 15), EEditOutcome::kApplied);
    const auto* box = static_cast<CShapePathGear*>(ElementOfItem(*wide)->GetPathGear());
    EXPECT_EQ(box->m_dWidth, 2400.0);
    EXPECT_EQ(box->m_dHeight, 15.0);
    // One more than shown counts as a typed value and is held to 2000. The outline is changed in
    // place, which is why box can be read again.
    ASSERT_EQ(EditShapeSize(&doc, wide, 2401, 15), EEditOutcome::kApplied);
    EXPECT_EQ(box->m_dWidth, 2000.0);
    CObjItem* narrow = InFrame(Box(PathGearType::Rectangle, 0, 0, 60.6, 30));
    // The page shows 60.6 as 60, so 60 means that the width was not touched, and the fraction
    // survives the change of height.
    ASSERT_EQ(EditShapeSize(&doc, narrow, 60, 20), EEditOutcome::kApplied);
    EXPECT_EQ(static_cast<CShapePathGear*>(ElementOfItem(*narrow)->GetPathGear())->m_dWidth, 60.6);

    auto* element = new CImageElement;
    element->SetImage(DibPtr(CreateDibImage(2500, 20, 32, 0)));
    CObjItem* picture = InFrame(NewPlacedItem(element, CDibObject::kImage));
    // The width is kept as shown, so its scale stays 1, and the height gives 10 / 20 = 0.5.
    ASSERT_EQ(EditImageSize(&doc, picture, 2500, 10), EEditOutcome::kApplied);
    EXPECT_EQ(element->m_dScaleX, 1.0);
    EXPECT_EQ(element->m_dScaleY, 0.5);
    // 2100 is not the shown width, so it is held to 2000. The scale is taken from the picture's
    // own 2500 pixels and becomes 0.8.
    ASSERT_EQ(EditImageSize(&doc, picture, 2100, 10), EEditOutcome::kApplied);
    EXPECT_EQ(element->m_dScaleX, 2000.0 / 2500);
}

TEST_F(PropertyEditsTest, AnEqualSizeOrAngleIsNoStep) {
    CObjItem* item = InFrame(Box(PathGearType::Rectangle, 0, 0, 100, 50));
    // Equal values are recognised before a command is made, so the document is not marked as
    // modified either.
    EXPECT_EQ(EditShapeSize(&doc, item, 100, 50), EEditOutcome::kUnchanged);
    EXPECT_EQ(EditRotation(&doc, item, 0), EEditOutcome::kUnchanged);
    EXPECT_EQ(EditSides(&doc, item, 5), EEditOutcome::kRefused); // a rectangle has none
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PropertyEditsTest, AFigureThatChangesItsExtentIsPlacedAtItsRenderOrigin) {
    // A 100 x 50 rectangle turned upright: widening it moves its image's corner.
    CObjItem* rectangle = InFrame(Box(PathGearType::Rectangle, 10, 10, 100, 50));
    ElementOfItem(*rectangle)->m_dRotation = 90;
    RenderItem(rectangle);
    PositionItem(rectangle);
    // Taken after the turned rectangle has been positioned, so the differences below come from the
    // widening alone.
    const POINT before{rectangle->m_nX, rectangle->m_nY};
    ASSERT_EQ(EditShapeSize(&doc, rectangle, 200, 50), EEditOutcome::kApplied);
    // The centre moves from (60, 35) to (110, 35). The upright image grows from 50 x 100 to 50 x
    // 200, so its corner goes from (35, -15) to (85, -65): 50 to the right and 50 up.
    EXPECT_EQ(rectangle->m_nX - before.x, 50);
    EXPECT_EQ(rectangle->m_nY - before.y, -50);
    ExpectConsistent(rectangle);

    // A star of 21 sides becoming a triangle at 90 degrees.
    CObjItem* star = InFrame(Box(PathGearType::Stars, 10, 10, 100, 100));
    const POINT start{star->m_nX, star->m_nY};
    // Two edits make two steps, which is why two undos follow.
    ASSERT_EQ(EditStarAngle(&doc, star, 90), EEditOutcome::kApplied);
    ASSERT_EQ(EditSides(&doc, star, 3), EEditOutcome::kApplied);
    ExpectConsistent(star);
    // Fewer points reach less far within the same box, so the image's top edge moves and the item
    // with it.
    EXPECT_NE(star->m_nY, start.y);
    doc.OnEditUndo();
    doc.OnEditUndo();
    ExpectConsistent(star);
    EXPECT_EQ(star->m_nX, start.x);
    EXPECT_EQ(star->m_nY, start.y);
}

TEST_F(PropertyEditsTest, WhatTheEditsAcceptOpensAgain) {
    CObjItem* line = InFrame(Line({10, 10}, {110, 10}));
    ASSERT_EQ(EditPoint(&doc, line, kPointEndX, 30000), EEditOutcome::kApplied);
    CObjItem* box = InFrame(Box(PathGearType::Rectangle, 0, 0, 40, 40));
    ASSERT_EQ(EditShapeSize(&doc, box, 2000, 2000), EEditOutcome::kApplied);
    // Turned by 45 degrees, the largest square needs about 2000 x 1.414 = 2828 pixels a side,
    // still well within what a render may have.
    ASSERT_EQ(EditRotation(&doc, box, 45), EEditOutcome::kApplied);
    ASSERT_EQ(EditOffsetX(&doc, box, -1048576), EEditOutcome::kApplied);

    CMemFile out;
    ASSERT_TRUE(SaveProject(out, doc, nullptr));
    CVantoraDoc back;
    CMemFile in(out.Data(), "test.vtb");
    // The reader may refuse a file by throwing or by returning false, so both are checked.
    ASSERT_NO_THROW(ASSERT_TRUE(LoadProject(in, back, nullptr)));
    ASSERT_EQ(back.GetFrameCount(), 1);
    // Neither object was dropped on the way through the file.
    EXPECT_EQ(back.GetFrame(0)->m_ObjList.GetCount(), 2);
}
