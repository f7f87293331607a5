// The document's running total of render pixels: after every step of a random sequence of edits
// (objects added, deleted, duplicated, pasted, combined, flattened, resized, turned, dragged,
// moved, restyled and retyped, also to a text that renders nothing; frames added, duplicated and
// deleted; the banner resized; undo and redo) it equals a full recount.
#include "model/document/DocTestUtil.h"

#include "model/commands/FramesCmd.h"
#include "model/commands/ObjectsCmd.h"
#include "model/commands/TextCmds.h"
#include "model/edit/ElementDrag.h"
#include "model/edit/FrameObjectEdits.h"
#include "model/edit/SelectionEdits.h"
#include "model/edits/PropertyEdits.h"
#include "model/edits/TextEdits.h"
#include "model/element/ShapeElement.h"
#include "model/limits/DocLimitChecks.h"
#include "model/limits/RenderTally.h"
#include "model/object/DibObject.h"
#include "model/outline/PathGearFactory.h"
#include "model/outline/PolygonPathGear.h"
#include "model/project/RefHolder.h"
#include "model/text/TextContent.h"

#include <functional>
#include <random>

namespace {

// The classic generator, so that every machine runs the same sequence.
struct SRandom {
    uint32_t state;
    int Below(int n) {
        // The 32-bit unsigned arithmetic wraps by definition, and bits 16 to 30 become the draw.
        // Seed 1 gives state 2745024 and a draw of 41, so Below(20) returns 1.
        state = state * 214013u + 2531011u;
        // The result lies in 0 to n - 1, and n must be positive: zero would be a remainder by
        // zero. Callers check for empty lists first.
        return int((state >> 16) & 0x7FFF) % n;
    }
};

class RenderTallyTest : public DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        ASSERT_TRUE(doc.CreateNewBanner(300, 120, PathGearType::Rectangle, RGB(200, 220, 240)));
        doc.m_nWidth = 300;
        doc.m_nHeight = 120;
        // Frame() draws an index below the frame count, so the document needs a frame before the
        // first edit.
        doc.AddFrame(new CAnimFrame);
    }

    CAnimFrame* Frame(SRandom& r) { return doc.GetFrame(r.Below(doc.GetFrameCount())); }

    // A random item of the frame, selected alone; null for an empty frame.
    CObjItem* SelectOne(CAnimFrame& frame, SRandom& r) {
        // Cleared before the empty check, so a selection left by an earlier edit cannot reach the
        // next command, even when the frame has no items.
        frame.m_SelList.ReleaseAll();
        if (frame.m_ObjList.IsEmpty())
            return nullptr;
        auto it = frame.m_ObjList.begin();
        std::advance(it, r.Below(frame.m_ObjList.GetCount()));
        frame.m_SelList.AddTail(*it);
        return *it;
    }

    void AddShape(CAnimFrame& frame, SRandom& r) {
        CElementBase* element = nullptr;
        if (r.Below(3) == 0) {
            auto* polygon = new CPolygonPathGear;
            // Three x, y pairs. A braced list is evaluated left to right, so the two draws come in
            // a fixed order. The second point's x runs from 40.1 to 89.1, the third's y from 30.9
            // to 69.9.
            const double xy[] = {0.3, 0.7, 40.1 + r.Below(50), 3.3, 25.7, 30.9 + r.Below(40)};
            polygon->SetPoints(xy, 3);
            auto* shape = new CShapeElement;
            shape->SetPathGear(polygon);
            element = shape;
        } else {
            CShapePathGear* box =
                CreateShapePathGear(r.Below(14), 10 + r.Below(90), 10 + r.Below(60) + 0.37);
            box->m_dLeft = r.Below(200) + 0.25;
            box->m_dTop = r.Below(60);
            auto* shape = new CShapeElement;
            shape->SetPathGear(box);
            // Widths 0, 1.5, 3 and 4.5, so shapes without a stroke width occur too.
            shape->m_dStrokeWidth = r.Below(4) * 1.5;
            element = shape;
        }
        // Keeps a reference for the rest of the method, so the element is also released when
        // NewShapeItem gives no item.
        TRefHolder<CElementBase> hold(element);
        if (CObjItem* item = NewShapeItem(doc, element))
            InsertNewObject(doc, frame, item, kAddShape, nullptr);
    }

    // Wraps a change to the frame list in one undo step: the frames are saved first, then the
    // change runs, and last the command goes to the undo manager. Saving after the change would
    // record the wrong list.
    void FramesCommand(int kind, const std::function<void()> change) {
        auto* command = new CFramesCmd(kind);
        for (CAnimFrame* frame : doc.GetFrames())
            command->AddSavedFrame(frame);
        change();
        doc.m_UndoManager.AddCommand(command);
    }

    // One edit of the kind chosen at random.
    void Edit(SRandom& r) {
        // The frame is drawn before the kind, also for edits that ignore it. Adding, dropping or
        // moving a draw changes the rest of the sequence for a seed.
        CAnimFrame& frame = *Frame(r);
        switch (r.Below(20)) {
        case 0:
        case 1:
            AddShape(frame, r);
            break;
        case 2:
            AddTextObject(doc, frame);
            break;
        case 3:
            // The result is not checked: on an empty frame the delete runs with an empty
            // selection, and the total must still hold.
            SelectOne(frame, r);
            DeleteSelectedObjects(doc, frame);
            break;
        case 4:
            if (SelectOne(frame, r))
                DuplicateSelectedObjects(doc, frame);
            break;
        case 5:
            if (CObjItem* item = SelectOne(frame, r))
                EditShapeSize(&doc, item, 5 + r.Below(150), 5 + r.Below(100));
            break;
        case 6:
            if (CObjItem* item = SelectOne(frame, r))
                EditRotation(&doc, item, r.Below(360));
            break;
        case 7:
            // The two factors differ, so scaling is rarely uniform: x runs from 0.5 to about 3.21,
            // y from 0.3 to about 2.41.
            if (CObjItem* item = SelectOne(frame, r))
                EditScale(&doc, item, 0.5 + r.Below(20) / 7.0, 0.3 + r.Below(20) / 9.0);
            break;
        case 8:
            if (SelectOne(frame, r)) {
                // Moves the same selection twice by two routes, as a direct command and as a drag
                // that takes effect through Finish. Each offset is -10 to 10.
                MoveSelectedObjects(doc, frame, POINT{r.Below(21) - 10, r.Below(21) - 10});
                CSelectionMove drag(frame);
                drag.MoveBy(POINT{r.Below(21) - 10, r.Below(21) - 10});
                drag.Finish(doc);
            }
            break;
        case 9:
            if (CObjItem* item = SelectOne(frame, r); item && item->GetObject()->GetContent()) {
                CElementDrag drag(item, r.Below(8));
                drag.DragTo(r.Below(300) + 0.5, r.Below(120) + 0.25);
                drag.Finish(doc);
            }
            break;
        case 10:
            if (frame.m_ObjList.GetCount() >= 2) {
                SelectOne(frame, r);
                // If the random pick was already the last item, the selection stays at one, so
                // combining a single object is tried as well.
                frame.m_SelList.AddUnique(frame.m_ObjList.GetTail());
                CombineSelectedObjects(doc, frame);
            }
            break;
        case 11:
            FramesCommand(kAddFrame, [&] {
                // The + 1 allows the position after the last frame: with two frames the index is
                // 0, 1 or 2.
                doc.InsertFrameAt(r.Below(doc.GetFrameCount() + 1), frame.Duplicate());
            });
            break;
        case 12:
            // The last frame is never deleted here, since Frame() could not draw from an empty
            // list.
            if (doc.GetFrameCount() > 1)
                FramesCommand(kDeleteFrame, [&] { doc.RemoveFrameAt(doc.FindFrame(&frame)); });
            break;
        case 13:
            doc.ResizeCanvas(100 + r.Below(400), 50 + r.Below(200));
            break;
        case 16:
            if (CObjItem* item = SelectOne(frame, r); item && TextOf(*item)) {
                // The edit works on a copy of the runs, leaving the item's own untouched until
                // EditTextRuns gets both.
                CTextRunArray runs;
                runs.Copy(TextOf(*item)->m_Runs);
                // An empty text renders nothing: its step stays and the old image with it.
                runs[0].SetText(r.Below(3) == 0 ? u"" : std::u16string(1 + r.Below(9), u'W'));
                EditTextRuns(&doc, item, runs);
            }
            break;
        case 17:
            if (CObjItem* item = SelectOne(frame, r))
                ChangeShapeStyle(&doc, item, r.Below(18));
            break;
        case 18: {
            // Items of another frame pasted, sharing their drawables.
            CObjItemList pasted;
            // The range expression is evaluated once, so this takes one draw. The source may be
            // the target frame itself, or an empty one, which pastes an empty list.
            for (CObjItem* item : Frame(r)->m_ObjList)
                pasted.AddTail(new CObjItem(*item));
            PasteObjects(doc, frame, pasted);
            break;
        }
        case 19:
            MakeFrameSingleObject(doc, frame);
            break;
        case 14:
        case 15:
            // Undo is twice as likely as redo. Either may be called with nothing to undo or redo.
            if (r.Below(3) == 0)
                doc.OnEditRedo();
            else
                doc.OnEditUndo();
            break;
        }
    }
};

} // namespace

TEST_F(RenderTallyTest, TheRunningTotalEqualsARecountAfterEveryEdit) {
    for (uint32_t seed : {1u, 7u, 1234u}) {
        SCOPED_TRACE(seed);
        SRandom r{seed};
        for (int step = 0; step < 150; ++step) {
            Edit(r);
            // Checked after steps that changed nothing too. The assertion stops at the first
            // difference, so the seed and step printed point at the edit that caused it.
            ASSERT_TRUE(doc.GetRenderTally()->GetTotal() == RecountDocumentPixels(doc))
                << "step " << step << ": running " << doc.GetRenderTally()->GetTotal().InPixels()
                << ", recount " << CountDocumentPixels(doc);
        }
        // Guards against a run that ends with nothing to count, where two zero totals would agree.
        EXPECT_GT(CountDocumentPixels(doc), 0);
        doc.DeleteContents();
        // Emptying the document must bring the total back to exactly zero. The new banner and
        // frame below then give the next seed a fresh start.
        EXPECT_TRUE(doc.GetRenderTally()->GetTotal() == CPixelSum());
        ASSERT_TRUE(doc.CreateNewBanner(300, 120, PathGearType::Rectangle, RGB(1, 2, 3)));
        doc.AddFrame(new CAnimFrame);
    }
}

// An item shown in two frames counts twice, and a drawable shown by two items is recounted for
// both when it changes; an item leaving with its frame takes its count along.
TEST_F(RenderTallyTest, SharedItemsAndDrawablesCountOncePerPlace) {
    CAnimFrame* first = doc.GetFrame(0);
    // Seed 99 draws 361 first, and 361 % 3 is 1, so AddShape takes the box branch.
    SRandom r{99};
    AddShape(*first, r);
    CObjItem* item = first->m_ObjList.GetHead();
    ASSERT_NE(item, nullptr);
    TRefHolder<CAnimFrame> second(new CAnimFrame);
    // The second frame is filled before it joins the document, so AddFrame has to count the items
    // it already holds.
    second->m_ObjList.AddTail(item);
    TRefHolder<CObjItem> twin(new CObjItem(*item));
    second->m_ObjList.AddTail(twin.get());
    doc.AddFrame(second.get());
    EXPECT_EQ(doc.GetRenderTally()->CountOf(*item), 2);
    // The item stands in both frames, which makes 2 places. The twin in the second frame shows the
    // same drawable, which makes 3.
    EXPECT_EQ(doc.GetRenderTally()->CountOf(*item->GetObject()), 3);
    EXPECT_TRUE(doc.GetRenderTally()->GetTotal() == RecountDocumentPixels(doc));

    ASSERT_EQ(EditShapeSize(&doc, item, 180, 90), EEditOutcome::kApplied);
    EXPECT_TRUE(doc.GetRenderTally()->GetTotal() == RecountDocumentPixels(doc));
    doc.RemoveFrameAt(1);
    // The holders keep the second frame and the twin alive after the removal, so the twin can
    // still be asked about. Of the drawable's three places only the one in the first frame
    // remains.
    EXPECT_EQ(doc.GetRenderTally()->CountOf(*twin), 0);
    EXPECT_EQ(doc.GetRenderTally()->CountOf(*item->GetObject()), 1);
    EXPECT_TRUE(doc.GetRenderTally()->GetTotal() == RecountDocumentPixels(doc));
}

// The fixed-point sum is exact whatever the order: adding and taking away leaves nothing, and a
// product that passes 64 bits carries.
TEST(PixelSum, AddsAndTakesAwayWithoutDrift) {
    CPixelSum sum;
    // 0.1 and 1/3 have no exact binary form. Units converts each the same way in both loops, so
    // the amounts cancel exactly.
    const double counts[] = {0.1, 67108864.0, 1.0 / 3, 12345.678, 0.3};
    for (double c : counts)
        sum.Add(CPixelSum::Units(c), 1000003);
    for (double c : counts)
        sum.Add(CPixelSum::Units(c), -1000003);
    EXPECT_TRUE(sum == CPixelSum());
    // 67108864 is 2^26, so the product is 2^26 * 2^40 = 2^66 pixels, more than 64 bits hold.
    sum.Add(CPixelSum::Units(67108864.0), int64_t(1) << 40);
    EXPECT_EQ(sum.InPixels(), std::ldexp(1.0, 66));
    // Takes away one more multiple than was added: 2^66 - 2^26 * (2^40 + 1) = -2^26. The sum has
    // to borrow back across the 64-bit boundary and end negative.
    sum.Add(CPixelSum::Units(-67108864.0), (int64_t(1) << 40) + 1);
    EXPECT_EQ(sum.InPixels(), -67108864.0);
}
