// Text typed in the text bar without a text object becomes one; a text object whose text was
// cleared goes away. Both are one undoable step each, and the bars lock and unlock with them.
#include "PropertiesTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/text/TextContent.h"
#include "properties/EditTextDlgBar.h"
#include "properties/GeneralPolygonPropertiesDlgBar.h"
#include "properties/ObjShadowDlgBar.h"
#include "properties/QtRichEdit.h"
#include "properties/ShapeFillDlgBar.h"
#include "properties/ShapeStrokenDlgBar.h"
#include "properties/TextureDlgBar.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// The cast gives null for an item whose content holds no text, and the callers use the result at
// once, so pass only items built on a CTextContent.
CTextContent* TextOf(CObjItem* item) {
    return dynamic_cast<CTextContent*>(item->GetObject()->GetContent()->GetPathGear());
}

// Stands in for the text box: the message starts at the text bar and goes up to the enclosing
// properties bar. The tests look at the outcome on the next line, so handling has to be finished
// on return.
LRESULT SendFromTextBar(CEditPropertiesBar* bar, UINT msg) {
    return SendToAncestor<CEditPropertiesBar>(bar->GetTextBar(), msg, 0, 0);
}

// Every field the General tab shows takes input: the name, transparency, offset and the page's.
bool GeneralFieldsEnabled(CEditPropertiesBar* bar) {
    CGeneralPolygonPropertiesDlgBarEx* general = bar->GetPolygonGeneralBar();
    QList<QWidget*> fields{general->GetNameEdit()};
    // isVisibleTo() asks whether a box would show if the General bar itself did, so the answer
    // holds while the text tab is in front.
    for (QAbstractSpinBox* edit : general->findChildren<QAbstractSpinBox*>())
        if (edit->isVisibleTo(general))
            fields << edit;
    // The size check keeps the result from being empty of meaning: with no spin box found, the
    // list would hold just the name edit, and all_of would pass on that alone.
    return fields.size() > 4 && std::all_of(fields.begin(), fields.end(),
                                            [](const QWidget* w) { return w->isEnabled(); });
}

} // namespace

// Two ways lead into the same behaviour here: most tests send the text bar's messages directly,
// while undoneClearingUnlocksTheBars types real keys into the edit box. QtTest calls init() and
// cleanup() around each test, so undo counts start from a new document.
class TextObjectTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_pFixture = std::make_unique<CPropertiesFixture>(); }
    void cleanup() { m_pFixture.reset(); }

    void clearedTextGoesAndTypedTextComesBack() {
        CEditPropertiesBar* bar = m_pFixture->Bar();
        CObjItem* old = NewShapeItem(new CTextContent);
        // An offset of its own lets the origin checks further down tell "where the old text was"
        // from a default place.
        const POINT offset{40, 12};
        TextOf(old)->MoveBy(&offset);
        old->GetObject()->m_strName = "Greeting";
        // The test goes on using this pointer after the text is cleared. That works because the
        // undo step keeps the item itself, which the undo at the end puts back.
        m_pFixture->AddAndSelect(old);
        bar->SetActiveTab(1);
        CAnimFrame* frame = m_pFixture->Frame();
        CVantoraDoc& doc = m_pFixture->Doc();
        const QStringList tabs = m_pFixture->TabLabels();

        SendFromTextBar(bar, WM_TEXT_CLEARED);
        QCOMPARE(frame->m_ObjList.GetCount(), 0);
        QCOMPARE(frame->m_SelList.GetCount(), 0);
        QVERIFY(g_pCurrentObjItem == nullptr);
        QCOMPARE(m_pFixture->UndoText(), std::string("Undo Delete Object(s)"));
        QVERIFY(doc.IsModified());
        // The text tab stays in front, ready for typing; the other bars are locked.
        QCOMPARE(m_pFixture->TabLabels(), tabs);
        QCOMPARE(bar->GetActiveTab(), 1);
        // The fill, stroke, texture and shadow bars are locked through m_nLocked, whereas the
        // General tab shows its lock by disabling its fields, hence the different check for the
        // name edit.
        QCOMPARE(bar->GetFillBar()->m_nLocked, 1);
        QCOMPARE(bar->GetStrokeBar()->m_nLocked, 1);
        QCOMPARE(bar->GetTextureBar()->m_nLocked, 1);
        QCOMPARE(bar->GetShadowBar()->m_nLocked, 1);
        QVERIFY(!bar->GetPolygonGeneralBar()->GetNameEdit()->isEnabled());

        SendFromTextBar(bar, WM_TEXT_TYPED);
        QCOMPARE(frame->m_ObjList.GetCount(), 1);
        CObjItem* typed = frame->m_ObjList.GetHead();
        // The old item still exists in the undo history, so its address cannot have been reused
        // and differing pointers do mean a new object.
        QVERIFY(typed != old);
        QCOMPARE(frame->m_SelList.GetTail(), typed);
        QCOMPARE(g_pCurrentObjItem, typed);
        QCOMPARE(m_pFixture->UndoText(), std::string("Undo Add Text"));
        // Where the removed one was, with the settings the bars still show.
        QCOMPARE(TextOf(typed)->m_dOriginX, TextOf(old)->m_dOriginX);
        QCOMPARE(TextOf(typed)->m_dOriginY, TextOf(old)->m_dOriginY);
        QCOMPARE(typed->GetObject()->m_strName, std::string("Greeting"));
        // The item's position has to agree with the origin its content renders from, or the
        // picture would be drawn away from the text.
        POINT origin{};
        typed->GetObject()->GetContent()->GetRenderOrigin(&origin);
        QCOMPARE(typed->m_nX, origin.x);
        QCOMPARE(typed->m_nY, origin.y);
        QVERIFY(typed->GetObject()->GetBitmap());
        QCOMPARE(bar->GetFillBar()->m_nLocked, 0);
        QCOMPARE(bar->GetShadowBar()->m_nLocked, 0);
        QVERIFY(bar->GetPolygonGeneralBar()->GetNameEdit()->isEnabled());

        // Typing on into the new object adds nothing more.
        SendFromTextBar(bar, WM_TEXT_TYPED);
        QCOMPARE(frame->m_ObjList.GetCount(), 1);
        // Two steps for three messages: the deletion and the addition. The second WM_TEXT_TYPED
        // found a current text and recorded nothing.
        QCOMPARE(doc.m_UndoManager.GetUndoCount(), 2);

        doc.OnEditUndo();
        QCOMPARE(frame->m_ObjList.GetCount(), 0);
        doc.OnEditUndo();
        QCOMPARE(frame->m_ObjList.GetHead(), old);
        QCOMPARE(g_pCurrentObjItem, old);
        // The first redo deletes the old text again, the second adds the typed one. The same
        // pointer returns, so the steps hold the items and not copies.
        doc.OnEditRedo();
        doc.OnEditRedo();
        QCOMPARE(frame->m_ObjList.GetHead(), typed);
    }

    // A text cleared in the box and brought back by Undo can be edited on every tab again, and
    // so can the next text selected.
    void undoneClearingUnlocksTheBars() {
        CEditPropertiesBar* bar = m_pFixture->Bar();
        CObjItem* text = m_pFixture->AddAndSelect(NewShapeItem(new CTextContent));
        bar->SetActiveTab(1);
        QWidget* window = bar->window();
        // Keyboard focus needs an active window, and the text tab has to be in front before its
        // edit box can take the focus.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        CQtRichEdit* edit = bar->GetTextBar()->GetRichEdit();
        edit->setFocus();
        // Selecting all and deleting empties the box, which must lead to the deletion of the
        // object without the test sending any message.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QVERIFY(g_pCurrentObjItem == nullptr);
        QVERIFY(!GeneralFieldsEnabled(bar));

        m_pFixture->Doc().OnEditUndo();
        QCOMPARE(g_pCurrentObjItem, text);
        QVERIFY(GeneralFieldsEnabled(bar));
        // Being enabled and being unlocked are separate states of the fill bar, so both are
        // checked.
        QVERIFY(bar->GetFillBar()->isEnabled() && !bar->GetFillBar()->m_nLocked);
        m_pFixture->Select(nullptr);
        m_pFixture->AddAndSelect(NewShapeItem(new CTextContent));
        QVERIFY(GeneralFieldsEnabled(bar));
        // Typed back into a cleared box, the new text is editable too.
        m_pFixture->Doc().OnEditUndo();
        m_pFixture->Select(text);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QStringLiteral("Hi"));
        // The first letter has to create an object and the second go into it. A current item other
        // than the cleared one shows that the old text was not revived.
        QVERIFY(g_pCurrentObjItem && g_pCurrentObjItem != text);
        QVERIFY(GeneralFieldsEnabled(bar));
    }

    void typedTextWithoutANameGetsTheNextDefaultName() {
        CEditPropertiesBar* bar = m_pFixture->Bar();
        m_pFixture->AddAndSelect(NewShapeItem(new CTextContent));
        SendFromTextBar(bar, WM_TEXT_CLEARED);
        // A new text takes its name from this field, as "Greeting" was taken over above, so it
        // must be empty for the default name to be used.
        bar->GetPolygonGeneralBar()->GetNameEdit()->clear();
        // Read before typing, because the new text is named from the value the counter has at that
        // moment: a counter of 3 gives "Text - 3".
        const int counter = AfxGetApp()->m_nTextNameCounter;
        SendFromTextBar(bar, WM_TEXT_TYPED);
        const std::string name = "Text - " + std::to_string(counter);
        QCOMPARE(m_pFixture->Frame()->m_ObjList.GetHead()->GetObject()->m_strName, name);
        QCOMPARE(bar->GetPolygonGeneralBar()->GetNameEdit()->text().toStdString(), name);
    }

    void clearingWhatIsNoTextDoesNothing() {
        m_pFixture->AddAndSelect(NewPresetItem(0, 0, 0, 40, 40));
        SendFromTextBar(m_pFixture->Bar(), WM_TEXT_CLEARED);
        QCOMPARE(m_pFixture->Frame()->m_ObjList.GetCount(), 1);
        // Zero also shows that AddAndSelect() records no step, which the counts in the other tests
        // depend on.
        QCOMPARE(m_pFixture->Doc().m_UndoManager.GetUndoCount(), 0);
    }

private:
    std::unique_ptr<CPropertiesFixture> m_pFixture;
};

VANTORA_QTEST(TextObjectTest)
#include "TextObjectTest.moc"
