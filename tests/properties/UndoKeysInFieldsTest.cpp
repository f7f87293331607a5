// Ctrl+Z and Ctrl+Y pressed in a field of the properties bar are the program's Undo and Redo,
// as from the canvas: what was typed and not applied is dropped, the step is undone or redone,
// and the field shows the object's value, which leaving it does not apply again. No field runs
// an undo of its own on them, also when the program has nothing to undo; a dialog's fields keep
// their keys.
#include "PropertiesTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/commands/PropertyCmd.h"
#include "model/commands/TextCmds.h"
#include "model/outline/RadialShapes.h"
#include "model/paint/RenderPaint.h"
#include "model/text/TextContent.h"
#include "properties/EditTextDlgBar.h"
#include "properties/FixedShapeGeneralPropertiesBar.h"
#include "properties/FontComboBox.h"
#include "properties/FontSizeComboBox.h"
#include "properties/GearDimensionPage.h"
#include "properties/GradientFillWnd.h"
#include "properties/QtRichEdit.h"
#include "properties/ShapeFillDlgBar.h"
#include "properties/TabFilledCtrl.h"
#include "qel/controls/QelSliderEdit.h"
#include "shell/EditViewSupport.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

#include <functional>

// A field, the object it is tried on, what is set up first, the value applied, and what is typed
// afterwards and left unapplied (empty: nothing). The value is the object's, as the field shows it.
struct SKeyedField {
    const char* name;
    const char* object; // "box", "gear" or "text"
    std::function<void(CEditPropertiesBar*)> prepare;
    std::function<QWidget*(CEditPropertiesBar*)> field;
    std::function<QString(const CObjItem&)> value;
    const char* applied;
    const char* pending;
};

class UndoKeysInFieldsTest : public QObject {
    Q_OBJECT
    using Bar = CEditPropertiesBar;

private slots:
    void init() {
        m_pSession = std::make_unique<CEditViewSession>(468, 60);
        m_pSession->Session().Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_pSession->Session().Frame()));
    }
    void cleanup() { m_pSession.reset(); }

    // A value applied in the field, then Ctrl+Z there: the step is undone (typing left in the
    // field goes with it) and leaving the field applies nothing; Ctrl+Y there redoes it.
    void undoAndRedoKeysInAFieldAreTheProgramsOwn_data() { AddFieldRows(false); }
    void undoAndRedoKeysInAFieldAreTheProgramsOwn() {
        const SKeyedField* fetched = SetUpRow();
        if (!fetched)
            return;
        const SKeyedField& row = *fetched;
        CEditViewSession& s = *m_pSession;
        Bar* bar = PropertiesBar();
        const QString before = row.value(*g_pCurrentObjItem);
        QCOMPARE(Shown(row.field(bar)), before);

        const int steps = s.UndoCount();
        TypeInField(row.field(bar), QString::fromUtf8(row.applied), true);
        QCOMPARE(s.UndoCount(), steps + 1);
        const QString applied = row.value(*g_pCurrentObjItem);
        QVERIFY(applied != before);
        if (*row.pending)
            TypeInField(row.field(bar), QString::fromUtf8(row.pending), false);

        PressInField(row.field(bar), Qt::Key_Z);
        QCOMPARE(row.value(*g_pCurrentObjItem), before);
        QCOMPARE(Shown(row.field(bar)), before);
        QCOMPARE(s.UndoCount(), steps);
        QCOMPARE(RedoCount(), 1);
        // Leaving the field applies nothing.
        LeaveField();
        QCOMPARE(row.value(*g_pCurrentObjItem), before);
        QCOMPARE(s.UndoCount(), steps);
        QCOMPARE(RedoCount(), 1);

        PressInField(row.field(bar), Qt::Key_Y);
        QCOMPARE(row.value(*g_pCurrentObjItem), applied);
        QCOMPARE(Shown(row.field(bar)), applied);
        QCOMPARE(s.UndoCount(), steps + 1);
        QCOMPARE(RedoCount(), 0);
    }

    // Typing not applied goes when Ctrl+Z in its field undoes an edit made elsewhere (Top): the
    // field shows the object's value again, and leaving it applies nothing.
    void typingNotAppliedGoesWithAnUndoMadeInItsField_data() { AddFieldRows(true); }
    void typingNotAppliedGoesWithAnUndoMadeInItsField() {
        const SKeyedField* fetched = SetUpRow();
        if (!fetched)
            return;
        const SKeyedField& row = *fetched;
        CEditViewSession& s = *m_pSession;
        Bar* bar = PropertiesBar();
        CObjItem* item = g_pCurrentObjItem;
        const QString before = row.value(*item);
        const int top = item->m_nY;
        const int steps = s.UndoCount();
        TypeInField(General(bar)->GetYEdit(), QString::number(top + 7), true);
        QCOMPARE(item->m_nY, top + 7);
        TypeInField(row.field(bar), QString::fromUtf8(row.pending), false);

        PressInField(row.field(bar), Qt::Key_Z);
        QCOMPARE(item->m_nY, top);
        QCOMPARE(row.value(*item), before);
        QCOMPARE(Shown(row.field(bar)), before);
        LeaveField();
        QCOMPARE(row.value(*item), before);
        QCOMPARE(s.UndoCount(), steps);
        QCOMPARE(RedoCount(), 1);
    }

    // With nothing to undo or redo the keys change neither the field nor the object.
    void keysDoNothingWhileTheProgramHasNothingToUndo() {
        CEditViewSession& s = *m_pSession;
        MakeObject("box");
        CGeneralObjPropertiesBar* general = General(PropertiesBar());
        QVERIFY(general);
        TypeInField(general->GetNameEdit(), QStringLiteral("Q"), true);
        QCOMPARE(g_pCurrentObjItem->GetObject()->m_strName, std::string("Q"));
        s.Doc()->m_UndoManager.Clear();
        for (Qt::Key key : {Qt::Key_Z, Qt::Key_Y}) {
            PressInField(general->GetNameEdit(), key);
            QCOMPARE(g_pCurrentObjItem->GetObject()->m_strName, std::string("Q"));
            QCOMPARE(general->GetNameEdit()->text(), QStringLiteral("Q"));
            QCOMPARE(s.UndoCount(), 0);
        }
    }

    // Every key of Redo, the platform's own (Ctrl+Shift+Z here) as well as Ctrl+Y, redoes in a
    // field and on the canvas.
    void theRedoKeysRedoInAFieldAndOnTheCanvas() {
        CEditViewSession& s = *m_pSession;
        MakeObject("box");
        const QList<QKeySequence> keys = CommandKeys(ID_EDIT_REDO);
        QVERIFY(keys.contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
        CQelDigitalEdit* left = General(PropertiesBar())->GetXEdit();
        for (const QKeySequence& key : keys) {
            for (bool canvas : {false, true}) {
                const int x = g_pCurrentObjItem->m_nX + 3;
                TypeInField(left, QString::number(x), true);
                s.Command(ID_EDIT_UNDO);
                QWidget* target = s.View();
                if (canvas)
                    LeaveField();
                else
                    target = FocusField(left);
                QVERIFY(target);
                QTest::keyClick(target, key[0].key(), key[0].keyboardModifiers());
                QCOMPARE(g_pCurrentObjItem->m_nX, x);
                QCOMPARE(RedoCount(), 0);
            }
        }
    }

    // A field of a dialog over the window undoes its own typing.
    void aDialogsFieldKeepsItsOwnKeys() {
        CEditViewSession& s = *m_pSession;
        MakeObject("box");
        TypeInField(General(PropertiesBar())->GetXEdit(), QStringLiteral("10"), true);
        const int steps = s.UndoCount();
        QDialog dialog(s.Session().Frame());
        auto* line = new QLineEdit(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(line);
        dialog.setModal(true);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        line->setFocus();
        QTest::keyClicks(line, QStringLiteral("abc"));
        QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(line->text(), QString());
        QCOMPARE(s.UndoCount(), steps);
    }

private:
    static Bar* PropertiesBar() { return AfxGetMainWnd()->GetPropertiesBar(); }
    int RedoCount() const { return m_pSession->Doc()->m_UndoManager.GetRedoCount(); }

    // The rows of the fields, or of those where typing can be left unapplied.
    static void AddFieldRows(bool typingLeftOnly) {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < Fields().size(); ++i)
            if (!typingLeftOnly || *Fields()[i].pending)
                QTest::newRow(Fields()[i].name) << int(i);
    }
    // The test's row with its object made and selected and its setup done; null when that failed.
    const SKeyedField* SetUpRow() {
        QFETCH(int, index);
        const SKeyedField& row = Fields()[size_t(index)];
        MakeObject(row.object);
        if (!QTest::currentTestFailed() && row.prepare)
            row.prepare(PropertiesBar());
        return QTest::currentTestFailed() ? nullptr : &row;
    }
    void MakeObject(const char* object) {
        CEditViewSession& s = *m_pSession;
        if (qstrcmp(object, "text") == 0) {
            s.Command(ID_ADD_TEXT_OBJECT);
        } else {
            s.AddBox(100, 10, 60, 30);
            s.Click(s.ClientOf(130, 25));
            if (qstrcmp(object, "gear") == 0)
                QCOMPARE(SendToWidget(PropertiesBar()->GetFixedShapeGeneralBar(),
                                      WM_PRESET_SHAPE_PICKED, 0, PathGearType::Gear),
                         LRESULT(1));
        }
        QVERIFY(g_pCurrentObjItem);
        SelectTab(PropertiesBar(), QStringLiteral("General"));
    }

    // A floating dock's window counts as active with the main window: the application's
    // active window tells which has the keys.
    static bool Activate(QWidget* window) {
        window->activateWindow();
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }
    // Focuses the field in its window, as a click in it does, its tab shown.
    static QWidget* FocusField(QWidget* field) {
        QTabWidget* tabs = PropertiesBar()->GetTabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(field))
                tabs->setCurrentIndex(i);
        if (!Activate(field->window()))
            return nullptr;
        field->setFocus(Qt::MouseFocusReason);
        QWidget* focus = QApplication::focusWidget();
        return focus == field || field->isAncestorOf(focus) ? focus : nullptr;
    }
    // Replaces the field's text by the typed one, applied with Enter or left as typed.
    static void TypeInField(QWidget* field, const QString& text, bool enter) {
        QWidget* focus = FocusField(field);
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, text);
        if (enter)
            QTest::keyClick(focus, Qt::Key_Return);
    }
    static void PressInField(QWidget* field, Qt::Key key) {
        QWidget* focus = FocusField(field);
        QVERIFY(focus);
        QTest::keyClick(focus, key, Qt::ControlModifier);
    }
    void LeaveField() {
        QVERIFY(Activate(m_pSession->Session().Frame()));
        m_pSession->View()->setFocus(Qt::MouseFocusReason);
        QVERIFY(m_pSession->View()->hasFocus());
    }
    static QString Shown(QWidget* field) {
        if (auto* line = qobject_cast<QLineEdit*>(field))
            return line->text();
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
            return spin->text();
        if (auto* combo = qobject_cast<QComboBox*>(field))
            return combo->currentText();
        return QStringLiteral("(no field)");
    }

    static CGeneralObjPropertiesBar* General(Bar* bar) {
        return TabBar<CGeneralObjPropertiesBar>(bar, "General");
    }
    static QWidget* GeneralPageField(Bar* bar, int id) {
        QWidget* page = General(bar)->GetCurrentPage();
        return page ? page->findChild<CQelDigitalEdit*>(QString::number(id)) : nullptr;
    }
    static CGradientFillWnd* GradientPage(Bar* bar) {
        return bar->GetFillBar()->GetTabCtrl()->GetGradientPage();
    }
    static void SelectAllText(Bar* bar) {
        SelectTab(bar, "Text");
        CQtRichEdit* box = bar->GetTextBar()->GetRichEdit();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    }
    static QString FirstRunSize(const CObjItem& item) {
        return CXFontSizeComboBox::FormatSize(TextOf(item)->m_Runs[0].m_nSize);
    }

    static const std::vector<SKeyedField>& Fields() {
        const auto num = [](double v) { return QString::number(v); };
        static const std::vector<SKeyedField> fields = {
            {"object name", "box", nullptr, [](Bar* bar) { return General(bar)->GetNameEdit(); },
             [](const CObjItem& item) {
                 return QString::fromStdString(item.GetObject()->m_strName);
             },
             "Q", ""},
            {"left", "box", nullptr, [](Bar* bar) { return General(bar)->GetXEdit(); },
             [num](const CObjItem& item) { return num(item.m_nX); }, "10", "77"},
            {"transparency", "box", nullptr,
             [](Bar* bar) { return General(bar)->GetTransparencyEdit(); },
             [num](const CObjItem& item) { return num(item.m_nTransparency); }, "128", "5"},
            {"left, in the bar floating", "box",
             [](Bar* bar) {
                 bar->setFloating(true);
                 QVERIFY(QTest::qWaitForWindowExposed(bar));
             },
             [](Bar* bar) { return General(bar)->GetXEdit(); },
             [num](const CObjItem& item) { return num(item.m_nX); }, "10", "77"},
            {"gear hole sides", "gear", nullptr,
             [](Bar* bar) { return GeneralPageField(bar, CGearDimensionPage::IDC_HOLE_SIDES); },
             [num](const CObjItem& item) {
                 const auto* gear = dynamic_cast<const CGearPathGear*>(
                     item.GetObject()->GetContent()->GetPathGear());
                 return gear ? num(gear->m_nHoleSides) : QStringLiteral("(no gear)");
             },
             "6", "9"},
            {"gradient angle", "box",
             [](Bar* bar) {
                 SelectTab(bar, "Fill");
                 bar->GetFillBar()->GetTabCtrl()->setCurrentIndex(CTabFilledCtrl::kGradientTab);
                 TypeInField(GradientPage(bar)->GetAngleEdit(), QStringLiteral("30"), true);
             },
             [](Bar* bar) { return GradientPage(bar)->GetAngleEdit(); },
             [num](const CObjItem& item) { return num(PaintOf(item, 0)->m_nAngle); }, "90", "45"},
            {"text size", "text", SelectAllText,
             [](Bar* bar) { return bar->GetTextBar()->GetSizeCombo(); }, FirstRunSize, "60", "45"},
            {"font", "text", SelectAllText,
             [](Bar* bar) { return bar->GetTextBar()->GetFontCombo(); },
             [](const CObjItem& item) {
                 return QString::fromStdString(TextOf(item)->m_Runs[0].m_strFaceName);
             },
             "DejaVu Serif", "Lib"},
            {"baseline", "text", SelectAllText,
             [](Bar* bar) {
                 return bar->GetTextBar()->findChild<CQelSliderEdit*>(
                     QString::number(CEditTextDlgBar::IDC_BASELINE));
             },
             [num](const CObjItem& item) { return num(TextOf(item)->m_Runs[0].m_nOffset); }, "3",
             "6"},
            {"line spacing", "text",
             [](Bar* bar) {
                 SelectTab(bar, "Text");
                 CQtRichEdit* box = bar->GetTextBar()->GetRichEdit();
                 box->setFocus();
                 QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
                 QTest::keyClick(box, Qt::Key_Return);
                 QTest::keyClicks(box, QStringLiteral("two"));
             },
             [](Bar* bar) {
                 return bar->GetTextBar()->findChild<CQelSliderEdit*>(
                     QString::number(CEditTextDlgBar::IDC_LINE_SPACING));
             },
             [num](const CObjItem& item) { return num(TextOf(item)->m_nLineSpacing); }, "40", "12"},
        };
        return fields;
    }

    std::unique_ptr<CEditViewSession> m_pSession;
};

VANTORA_QTEST(UndoKeysInFieldsTest)
#include "UndoKeysInFieldsTest.moc"
