// The text bar's edits: a step for every change, and a text that a saved file could not hold
// refused before it changes anything, however it got that large.
#include "model/commands/PropertyCmdTestUtil.h"

#include "model/commands/TextCmds.h"
#include "model/edits/TextEdits.h"
#include "model/frame/AnimFrame.h"
#include "model/project/ProjectDocBuilder.h"
#include "model/text/TextContent.h"

#include <cstring>
#include <string>

namespace {

// Sizes are in twips, twenty to a point, so the default of 640 is 32 points.
CTextRunArray Runs(const std::u16string& text, int32_t twips = 640) {
    CTextRunArray runs;
    CTextRun run;
    run.m_strFaceName = "Arial";
    run.m_nSize = twips;
    // Each run ends its line, so several runs added to one array stand below one another. Lines()
    // depends on this for its height.
    run.m_bLineBreak = 1;
    run.SetText(text);
    runs.Add(run);
    return runs;
}

// count lines "x".
CTextRunArray Lines(int count, int32_t twips) {
    CTextRunArray runs;
    for (int i = 0; i < count; ++i)
        runs.Add(Runs(u"x", twips)[0]);
    return runs;
}

// Joins the runs without a separator, so line breaks do not show in the result.
std::u16string TextOfRuns(const CTextRunArray& runs) {
    std::u16string text;
    for (const CTextRun& run : runs)
        text += run.GetTextView();
    return text;
}

// Copies the whole block from the header on, so a comparison covers the image's size and format as
// well as its pixels.
std::vector<BYTE> DibBytes(const BITMAPINFOHEADER* dib) {
    const auto* p = reinterpret_cast<const BYTE*>(dib);
    return {p, p + GetDibTotalSize(dib)};
}

} // namespace

class TextEditsTest : public PropertyCmdFixture {
protected:
    void SetUp() override {
        PropertyCmdFixture::SetUp();
        ASSERT_TRUE(doc.OnNewDocument());
        auto* text = new CTextContent;
        text->m_Runs = Runs(u"Hi");
        // The runs are set directly, so the outline must be built from them before the item is
        // rendered and placed.
        text->RebuildOutline();
        item = NewPlacedItem(NewShape(text));
        doc.GetFrame(0)->m_ObjList.AddTail(item);
    }
    CTextContent* Text() const { return TextOf(*item); }

    CObjItem* item = nullptr;
};

// Every step changes something: the runs the text has already make none.
TEST_F(TextEditsTest, EveryChangeIsOneStep) {
    EXPECT_EQ(EditTextRuns(&doc, item, Runs(u"Hi!")), EEditResult::kApplied);
    EXPECT_EQ(EditTextRuns(&doc, item, Runs(u"Hi!")), EEditResult::kUnchanged);
    // The letters are the same and only their size differs, which is still a change and a step of
    // its own.
    EXPECT_EQ(EditTextRuns(&doc, item, Runs(u"Hi!", 480)), EEditResult::kApplied);
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 2);
    EXPECT_EQ(TextOfRuns(Text()->m_Runs), u"Hi!");
    ExpectConsistent(item);
    // Takes back the size alone; the longer text stays until the second Undo.
    doc.OnEditUndo();
    EXPECT_EQ(Text()->m_Runs[0].m_nSize, 640);
    doc.OnEditUndo();
    EXPECT_EQ(TextOfRuns(Text()->m_Runs), u"Hi");
    ExpectConsistent(item);
}

TEST_F(TextEditsTest, ATextPastTheLimitsChangesNothing) {
    const struct {
        const char* name;
        CTextRunArray runs;
        ELimit layout; // what the measure alone says
    } cases[] = {
        // Wider or higher than an outline may be: refused from the measure, no glyph built.
        {"outline side", Runs(std::u16string(1200, u'x'), 32760), ELimit::kOutlineSide},
        {"outline height", Lines(600, 32760), ELimit::kOutlineSide},
        // Within the outline, but its render is wider than a picture may be.
        {"render side", Runs(std::u16string(3000, u'W')), ELimit::kNone},
    };
    // The image and the width are taken before the first case and compared after each one, so a
    // change left by an earlier refusal would show up too.
    const std::vector<BYTE> image = DibBytes(item->GetObject()->GetBitmap());
    const double width = Text()->GetExtentWidth();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Asks the measure by itself, which shows where the refusal comes from. For the 3000
        // letters it finds nothing wrong, so the edit below has to refuse them on account of their
        // render.
        EXPECT_EQ(CheckTextLayout(c.runs, 0), c.layout);
        EXPECT_EQ(EditTextRuns(&doc, item, c.runs), EEditResult::kNoTarget);
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
        EXPECT_EQ(TextOfRuns(Text()->m_Runs), u"Hi");
        EXPECT_EQ(Text()->GetExtentWidth(), width);
        EXPECT_EQ(DibBytes(item->GetObject()->GetBitmap()), image);
    }
}

// Spaces have no glyphs: the text takes them in one step and its picture and shadow go, so
// the frame shows what the same project shows once opened again; Undo brings "Hi" back with
// its picture, Redo the spaces.
TEST_F(TextEditsTest, ATextOfSpacesShowsNothingAsItDoesOnceOpenedAgain) {
    CDibObject* object = item->GetObject();
    object->m_nShadowStyle = CDibObject::kDropShadow;
    // The style is set directly, so the shadow has to be made by hand. The assertion makes sure
    // there is one to lose.
    object->UpdateShadow();
    ASSERT_NE(object->GetShadowBitmap(), nullptr);
    // A frame without objects renders as the background alone, which is the picture expected when
    // the text shows nothing.
    const CAnimFrame none;
    const DibPtr background(none.RenderToDib(doc.GetBackgroundItem(), doc.m_nWidth, doc.m_nHeight));
    // Renders the frame afresh at each call, so it reports the object's present state.
    const auto shown = [this] { return DibBytes(RenderFrame(doc, 0).get()); };
    const auto blank = [&] {
        EXPECT_EQ(TextOfRuns(Text()->m_Runs), u"   ");
        EXPECT_EQ(object->GetBitmap(), nullptr);
        EXPECT_EQ(object->GetShadowBitmap(), nullptr);
        EXPECT_EQ(shown(), DibBytes(background.get()));
    };
    // The text must be visible at first, or its disappearance could not be told from the start.
    ASSERT_NE(shown(), DibBytes(background.get()));

    edit.updates.clear();
    // The result tells that no image came out, not that the edit was refused: the spaces are in
    // the text and one step is recorded.
    EXPECT_EQ(EditTextRuns(&doc, item, Runs(u"   ")), EEditResult::kRenderFailed);
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 1);
    // Views are told once even though there is no picture, otherwise they would go on showing the
    // old text.
    EXPECT_EQ(edit.updates, std::vector<SUpdate>{(SUpdate{nullptr, kHintProperty, nullptr})});
    blank();
    // A copy (Duplicate, Paste) shows nothing either.
    EXPECT_EQ(CDibObject(*object).GetBitmap(), nullptr);

    CVantoraDoc reopened;
    // The project goes through its saved bytes, so the reopened document is built from the file's
    // contents and not from this object.
    LoadFromBytes(SaveToBytes(doc), reopened);
    const CDibObject* read = reopened.GetFrame(0)->GetFirstItem()->GetObject();
    EXPECT_EQ(read->GetBitmap(), nullptr);
    EXPECT_EQ(read->GetShadowBitmap(), nullptr);
    EXPECT_EQ(DibBytes(RenderFrame(reopened, 0).get()), shown());

    doc.OnEditUndo();
    EXPECT_EQ(TextOfRuns(Text()->m_Runs), u"Hi");
    ExpectConsistent(item);
    // Undo has to bring back the shadow too, since the step had removed it along with the picture.
    ASSERT_NE(object->GetShadowBitmap(), nullptr);
    doc.OnEditRedo();
    blank();
}

TEST_F(TextEditsTest, SpacingAndAlignmentStepOnlyOnAChangeAndWithinTheLimits) {
    Text()->m_Runs = Runs(u"Hi");
    // Line spacing needs a second line to act on. The runs are written directly, so RenderItem
    // follows to bring the outline and image up to date.
    Text()->m_Runs.Add(Runs(u"there")[0]);
    RenderItem(item);
    const struct {
        const char* name;
        // The edits are stored as functions and run one by one in the loop. Their order matters:
        // each starts from the spacing and alignment the one before it left.
        std::function<EEditResult()> edit;
        EEditResult result;
        // What the text must hold after the case. The refused spacings of 40000 and 2000000 leave
        // the 12 applied earlier.
        int32_t spacing, alignment;
    } cases[] = {
        {"spacing", [&] { return EditLineSpacing(&doc, item, 12); }, EEditResult::kApplied, 12,
         TA_LEFT},
        {"same spacing", [&] { return EditLineSpacing(&doc, item, 12); }, EEditResult::kUnchanged,
         12, TA_LEFT},
        {"spacing past a render", [&] { return EditLineSpacing(&doc, item, 40000); },
         EEditResult::kNoTarget, 12, TA_LEFT},
        {"spacing past an outline", [&] { return EditLineSpacing(&doc, item, 2000000); },
         EEditResult::kNoTarget, 12, TA_LEFT},
        {"centre", [&] { return EditTextAlignment(&doc, item, TA_CENTER); }, EEditResult::kApplied,
         12, TA_CENTER},
        {"centre again", [&] { return EditTextAlignment(&doc, item, TA_CENTER); },
         EEditResult::kUnchanged, 12, TA_CENTER},
    };
    int steps = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        EXPECT_EQ(c.edit(), c.result);
        // Only applied edits add a step, so the two unchanged and the two refused cases leave the
        // count as it was: two at the end.
        steps += c.result == EEditResult::kApplied ? 1 : 0;
        EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), steps);
        EXPECT_EQ(messages.size(), c.result == EEditResult::kNoTarget ? 1u : 0u);
        EXPECT_EQ(Text()->m_nLineSpacing, c.spacing);
        EXPECT_EQ(Text()->m_nAlignment, c.alignment);
        // Checked after refusals as well, where the outline and image must still belong to the
        // values that were kept.
        ExpectConsistent(item);
    }
}
