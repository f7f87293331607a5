// Ctrl+Z and Ctrl+Y pressed in a field of the properties bar are the program's Undo and Redo,
// as from the canvas: what was typed and not applied is dropped, whatever step is undone or
// redone, and the field shows the object's value, which leaving it does not apply again. No field
// runs an undo of its own on them, also when the program has nothing to undo; a dialog's fields
// keep their keys. Escape in a field drops the typing too. Every other command, and the window's
// close, applies the typing first.
#include "PropertiesTestSupport.h"

#include "animation/frames/FrameDelay.h"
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
#include <QTemporaryDir>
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

// A step taken before the typing, then undone or redone from the field.
enum EKeyedStep { kObjectStep, kDelayStep, kFrameMoveStep, kBannerSizeStep };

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
    void undoAndRedoKeysInAFieldAreTheProgramsOwn_data() { AddFieldRows(); }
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

    // Typing not applied goes when Ctrl+Z or Ctrl+Y in its field undoes or redoes a step, of the
    // object (its Top) or not: the field shows the object's value again, and leaving it applies
    // nothing.
    void typingNotAppliedGoesWithAnyUndoOrRedo_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("redo");
        const char* const steps[] = {"an object step", "a frame delay", "a frame move",
                                     "the banner size"};
        const QList<QByteArray> everyStep = {"left", "transparency", "gear hole sides",
                                             "text size"};
        for (size_t i = 0; i < Fields().size(); ++i) {
            const SKeyedField& field = Fields()[i];
            if (!*field.pending)
                continue;
            const int kinds = everyStep.contains(field.name) ? 4 : 1;
            for (int step = 0; step < kinds; ++step)
                for (bool redo : {false, true})
                    if (kinds > 1 || !redo)
                        QTest::addRow("%s, %s of %s", field.name, redo ? "redo" : "undo",
                                      steps[step])
                            << int(i) << step << redo;
        }
    }
    void typingNotAppliedGoesWithAnyUndoOrRedo() {
        QFETCH(int, step);
        QFETCH(bool, redo);
        CEditViewSession& s = *m_pSession;
        // The object's frame is the one moved.
        if (step == kFrameMoveStep)
            s.Command(ID_ADD_FRAME);
        const SKeyedField* fetched = SetUpRow();
        if (!fetched)
            return;
        const SKeyedField& row = *fetched;
        Bar* bar = PropertiesBar();
        CObjItem* item = g_pCurrentObjItem;
        const QString before = row.value(*item);
        MakeStep(EKeyedStep(step));
        if (redo)
            s.Command(ID_EDIT_UNDO);
        const int steps = s.UndoCount() + (redo ? 1 : -1);
        const int redos = RedoCount() + (redo ? -1 : 1);
        TypeInField(row.field(bar), QString::fromUtf8(row.pending), false);

        PressInField(row.field(bar), redo ? Qt::Key_Y : Qt::Key_Z);
        QCOMPARE(s.UndoCount(), steps);
        QCOMPARE(RedoCount(), redos);
        QCOMPARE(row.value(*item), before);
        QCOMPARE(Shown(row.field(bar)), before);
        LeaveField();
        QCOMPARE(row.value(*item), before);
        QCOMPARE(s.UndoCount(), steps);
        QCOMPARE(RedoCount(), redos);
    }

    // Escape in a field drops what is typed there and not applied, as Undo does: the field shows
    // the object's value, and neither a command nor a click on the canvas applies it later. The
    // name, applied at each keystroke, holds nothing to drop and stays as typed.
    void escapeDropsTheTyping_data() { AddFieldRows(); }
    void escapeDropsTheTyping() {
        const SKeyedField* fetched = SetUpRow();
        if (!fetched)
            return;
        const SKeyedField& row = *fetched;
        CEditViewSession& s = *m_pSession;
        QWidget* field = row.field(PropertiesBar());
        CObjItem* item = g_pCurrentObjItem;
        const QString before = row.value(*item);
        const bool holds = *row.pending;
        const QString typed = QString::fromUtf8(holds ? row.pending : row.applied);
        QVERIFY(typed != before);
        TypeInField(field, typed, false);
        QVERIFY(Shown(field) != before);
        const QString kept = holds ? before : typed;
        QCOMPARE(row.value(*item), kept);
        const int steps = s.UndoCount();

        QWidget* focus = FocusField(field);
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key_Escape);
        QCOMPARE(Shown(field), kept);
        QCOMPARE(row.value(*item), kept);
        // A command applies what a field holds first: there is nothing left.
        s.Command(ID_ZOOM_ACTUAL_SIZE);
        QCOMPARE(row.value(*item), kept);
        s.Click(s.ClientOf(item->m_nX + 2, item->m_nY + 2));
        LeaveField();
        QCOMPARE(row.value(*item), kept);
        QCOMPARE(s.UndoCount(), steps);
    }

    // With nothing to undo or redo the keys change neither the object nor what is typed in the
    // field, which leaving it then applies.
    void keysDoNothingWhileTheProgramHasNothingToUndo() {
        CEditViewSession& s = *m_pSession;
        MakeObject("box");
        QCOMPARE(s.UndoCount(), 0);
        CQelDigitalEdit* left = General(PropertiesBar())->GetXEdit();
        const int x = g_pCurrentObjItem->m_nX;
        const QString typed = QString::number(x + 9);
        TypeInField(left, typed, false);
        for (const QKeySequence& key : CommandKeys(ID_EDIT_UNDO) + CommandKeys(ID_EDIT_REDO)) {
            QWidget* focus = FocusField(left);
            QVERIFY(focus);
            QTest::keyClick(focus, key[0].key(), key[0].keyboardModifiers());
            QCOMPARE(g_pCurrentObjItem->m_nX, x);
            QCOMPARE(Shown(left), typed);
            QCOMPARE(s.UndoCount(), 0);
        }
        LeaveField();
        QCOMPARE(g_pCurrentObjItem->m_nX, x + 9);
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

    // A value typed and not applied is applied before any other command, and before the window
    // closes: Save writes it, New and closing ask to save it, an export shows it. The text's face
    // and size apply as Enter applies them, and leaving their boxes applies them too, a size
    // that is not listed among them.
    void otherCommandsApplyTheTypingFirst_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("route");
        for (size_t i = 0; i < Fields().size(); ++i) {
            const QByteArray name = Fields()[i].name;
            if (name != "left" && name != "text size" && name != "font")
                continue;
            const QString typed = name == "text size" ? QStringLiteral("150")
                                                      : QString::fromUtf8(Fields()[i].applied);
            for (const char* route : {"save", "new", "close", "export", "leave"})
                QTest::addRow("%s, %s", name.constData(), route)
                    << int(i) << typed << QString::fromLatin1(route);
        }
    }
    void otherCommandsApplyTheTypingFirst() {
        QFETCH(QString, route);
        CEditViewSession& s = *m_pSession;
        const SKeyedField* fetched = SetUpRow();
        if (!fetched)
            return;
        const SKeyedField& row = *fetched;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("typed.vtb"));
        {
            SFileAnswers answers({path});
            s.Command(ID_FILE_SAVE);
        }
        QVERIFY(!s.Doc()->IsModified());
        QWidget* field = row.field(PropertiesBar());
        CObjItem* item = g_pCurrentObjItem;
        QFETCH(QString, typed);
        QVERIFY(row.value(*item) != typed);
        TypeInField(field, typed, false);

        SMessageLog cancel(IDCANCEL);
        if (route == QLatin1String("save")) {
            PressInField(field, Qt::Key_S);
            QVERIFY(!s.Doc()->IsModified());
            QVERIFY(cancel.texts.empty());
        } else if (route == QLatin1String("new")) {
            PressInField(field, Qt::Key_N);
            QCOMPARE(cancel.texts.size(), size_t(1));
        } else if (route == QLatin1String("close")) {
            QVERIFY(!s.Session().Frame()->close());
            QCOMPARE(cancel.texts.size(), size_t(1));
        } else if (route == QLatin1String("export")) {
            QString exported;
            SetFileChooser([&](const FileChooserRequest&) {
                exported = row.value(*item);
                return QStringList();
            });
            s.Command(ID_EXPORT_PNG);
            SetFileChooser({});
            QCOMPARE(exported, typed);
        } else {
            // Tab, as a user leaves the field.
            QWidget* focus = FocusField(field);
            QVERIFY(focus);
            QTest::keyClick(focus, Qt::Key_Tab);
            QVERIFY(!field->isAncestorOf(QApplication::focusWidget()) &&
                    QApplication::focusWidget() != field);
        }
        for (const std::string& text : cancel.texts)
            QCOMPARE(QString::fromStdString(text), QStringLiteral("Save changes to typed.vtb?"));
        QCOMPARE(QString::fromStdString(s.Doc()->GetPathName()), path);
        QCOMPARE(row.value(*item), typed);
        QCOMPARE(Shown(field), typed);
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

    void MakeStep(EKeyedStep step) {
        CEditViewSession& s = *m_pSession;
        CVantoraDoc* doc = s.Doc();
        const int steps = s.UndoCount();
        switch (step) {
        case kObjectStep:
            TypeInField(General(PropertiesBar())->GetYEdit(),
                        QString::number(g_pCurrentObjItem->m_nY + 7), true);
            break;
        case kDelayStep:
            QVERIFY(SetFramesDelay(*doc, nullptr, TRUE, 44, FALSE));
            break;
        case kFrameMoveStep:
            s.Command(ID_MOVE_TO_PREVIOUS_FRAME);
            QCOMPARE(doc->GetFrame(0), s.Frame());
            break;
        case kBannerSizeStep:
            QVERIFY(doc->ResizeCanvas(doc->m_nWidth + 10, doc->m_nHeight));
            break;
        }
        QCOMPARE(s.UndoCount(), steps + 1);
    }

    static void AddFieldRows() {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < Fields().size(); ++i)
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
