// The text bar's commands: text, line spacing and alignment. Undo brings back the runs, value
// and scale of before the edit and renders the text at its place again.
#include "model/commands/PropertyCmdTestUtil.h"

#include "model/commands/TextCmds.h"
#include "model/text/FakeRichEdit.h"
#include "model/text/TextContent.h"

#include <sstream>

namespace {

// "Hi" on two lines in 12-point Arial.
CObjItem* TextItem() {
    auto* text = new CTextContent;
    text->m_Runs.RemoveAll();
    for (const char16_t* line : {u"Hi", u"there"}) {
        CTextRun run;
        run.m_strFaceName = "Arial";
        run.m_nSize = 240;
        run.m_bLineBreak = 1;
        run.SetText(line);
        text->m_Runs.Add(run);
    }
    text->RebuildOutline();
    return NewPlacedItem(NewShape(text));
}

std::string Text(const CObjItem& item) {
    const CTextContent* text = TextOf(item);
    const CElementBase* element = item.GetObject()->GetContent();
    std::ostringstream s;
    for (const CTextRun& run : text->m_Runs)
        s << std::string(run.GetTextView().begin(), run.GetTextView().end()) << "/" << run.m_bBold
          << " ";
    s << "align " << text->m_nAlignment << " spacing " << text->m_nLineSpacing << " scale "
      << element->m_dScaleX << "," << element->m_dScaleY;
    return s.str();
}

// The runs as the text bar reads them back from its edit after the user typed.
CTextRunArray Typed(const CObjItem& item, const std::u16string& text) {
    CFakeRichEdit edit;
    TextOf(item)->m_Runs.ToRichEdit(edit);
    edit.SetTextEx(text);
    CTextRunArray runs;
    runs.FromRichEdit(edit);
    return runs;
}

} // namespace

class TextCmdsTest : public PropertyCmdFixture {};

TEST_F(TextCmdsTest, EachCommandUndoesAndRedoes) {
    const SPropertyCase cases[] = {
        {"typed", TextItem,
         [](CVantoraDoc* d, CObjItem* i) {
             return EditProperty<CModifyTextCmd>(d, i, Typed(*i, u"Sale\rnow"));
         },
         Text, "Modify Text"},
        {"bold", TextItem,
         [](CVantoraDoc* d, CObjItem* i) {
             CTextRunArray runs;
             runs.Copy(TextOf(*i)->m_Runs);
             runs[0].m_bBold = 1;
             return EditProperty<CModifyTextCmd>(d, i, runs);
         },
         Text, "Modify Text"},
        {"line spacing", TextItem,
         [](CVantoraDoc* d, CObjItem* i) { return EditProperty<CModifyLineSpacingCmd>(d, i, 12); },
         Text, "Modify Line Spacing"},
        {"alignment", TextItem,
         [](CVantoraDoc* d, CObjItem* i) { return EditProperty<CAlignTextCmd>(d, i, TA_CENTER); },
         Text, "Align Text"},
    };
    for (const SPropertyCase& c : cases)
        RunCase(c);
}

TEST_F(TextCmdsTest, EveryTextChangeIsAStepAndUndoRestoresTheScaleOfTheEdit) {
    Ref<CObjItem> item = Hold(TextItem());
    CElementBase* element = item->GetObject()->GetContent();
    CTextRunArray same;
    same.Copy(TextOf(*item)->m_Runs);
    edit.updates.clear();
    EXPECT_EQ(EditProperty<CModifyTextCmd>(&doc, item.get(), same), EEditResult::kUnchanged);
    EXPECT_EQ(EditProperty<CModifyTextCmd>(&doc, item.get(), Typed(*item, u"Sale")),
              EEditResult::kApplied);
    EXPECT_EQ(EditProperty<CAlignTextCmd>(&doc, item.get(), TA_LEFT), EEditResult::kUnchanged);
    // The applied step updates the views, the unchanged runs and alignment do not.
    EXPECT_EQ(edit.updates, std::vector<SUpdate>{(SUpdate{nullptr, kHintProperty, nullptr})});
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 1);

    // A later scale change not on the list: Undo gives the scale of the edit back, Redo the
    // later one.
    element->m_dScaleX = 2.0;
    doc.OnEditUndo();
    EXPECT_EQ(element->m_dScaleX, 1.0);
    ExpectConsistent(item.get());
    doc.OnEditRedo();
    EXPECT_EQ(element->m_dScaleX, 2.0);
    ExpectConsistent(item.get());
}

// Nothing to paint: the text keeps the change and its step, and the drawable shows nothing.
TEST_F(TextCmdsTest, AFailedRenderKeepsTheTextStep) {
    Ref<CObjItem> item = Hold(TextItem());
    static_cast<CShapeElement*>(item->GetObject()->GetContent())->m_bFilled = 0;
    EXPECT_EQ(EditProperty<CModifyTextCmd>(&doc, item.get(), Typed(*item, u"Sale")),
              EEditResult::kRenderFailed);
    EXPECT_EQ(EditProperty<CAlignTextCmd>(&doc, item.get(), TA_RIGHT), EEditResult::kRenderFailed);
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 2);
    EXPECT_EQ(TextOf(*item)->m_nAlignment, TA_RIGHT);
    EXPECT_EQ(item->GetObject()->GetBitmap(), nullptr);
}
