// The properties bar in the program's window: after any change to the selected object (a value
// typed on another page, letters or formats typed on the Text tab, a handle drag, an arrow-key
// nudge, undo and redo, a preset picked), every field shows the object's own value, turned
// objects too, and values beyond the range a field accepts when typed; a value typed afterwards
// applies whenever it differs from the object's, as one undo step; and the text box keeps its
// selection across edits made on the other tabs.
#include "PropertiesTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/commands/TextCmds.h"
#include "model/element/ImageElement.h"
#include "model/object/PropertyMath.h"
#include "model/outline/LinePathGear.h"
#include "model/outline/RoundShapes.h"
#include "model/outline/ShapePathGear.h"
#include "model/text/TextContent.h"
#include "properties/BannerSizeDlgBar.h"
#include "properties/DimensionPage.h"
#include "properties/EditTextDlgBar.h"
#include "properties/FixedShapeGeneralPropertiesBar.h"
#include "properties/FontSizeComboBox.h"
#include "properties/GeneralObjPropertiesBar.h"
#include "properties/ImageDimensionPage.h"
#include "properties/LinePropPage.h"
#include "properties/ObjShadowDlgBar.h"
#include "properties/QtRichEdit.h"
#include "properties/RoundRectDimensionPage.h"
#include "properties/ShapeStrokenDlgBar.h"
#include "properties/SymbolDimensionPage.h"
#include "properties/TextureDlgBar.h"
#include "qel/controls/QelSliderEdit.h"
#include "shell/EditViewSupport.h"
#include "widgets/CommandIds.h"
#include "widgets/IconCheckButton.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>

#include <cmath>
#include <functional>
#include <utility>

namespace {

using namespace PropertyMath;

// The command of the first preset text of the Preset Objects bar.
constexpr UINT kFirstPresetTextId = 41002;

// A field's name with what the object holds and what the field shows.
struct SReading {
    // Both sides are kept as text, so that numbers, names and the word "none" can all be compared
    // in the same way.
    QString object;
    QString shown;
};
using Readings = QMap<QString, SReading>;

// Whole numbers arrive here as doubles, so an int 60 and a double 60.0 both give "60". The default
// format keeps six significant digits, enough for the pixel sizes and percentages compared here.
QString Num(double v) {
    return QString::number(v);
}

// The number field with the id on the page, when the page shows it.
CQelDigitalEdit* PageEdit(QWidget* page, int id) {
    // A null page gives null, so callers can pass the current page unchecked. isVisibleTo(page)
    // ignores whether the page itself is on screen and leaves out just the fields hidden within
    // it.
    auto* edit = page ? page->findChild<CQelDigitalEdit*>(QString::number(id)) : nullptr;
    return edit && edit->isVisibleTo(page) ? edit : nullptr;
}

// The runs' text as the text box holds it: a paragraph for each line.
QString TextOfRuns(const CTextRunArray& runs) {
    QString text;
    for (const CTextRun& run : runs) {
        // The length is passed on with the pointer, because a string view need not end in a null
        // character.
        const std::u16string_view units = run.GetTextView();
        text += QString::fromUtf16(units.data(), qsizetype(units.size()));
        if (run.m_bLineBreak)
            text += QLatin1Char('\n');
    }
    // The text box has line ends between its paragraphs but none after the last. Two runs "one"
    // and "two" that both end a line would give one line end too many, so the last is cut; a final
    // run without a line end loses nothing.
    if (!runs.IsEmpty() && runs[runs.GetSize() - 1].m_bLineBreak)
        text.chop(1);
    return text;
}

// Whether each letter of the runs is bold, "B" or "-" a letter; line ends left out.
QString BoldLettersOfRuns(const CTextRunArray& runs) {
    // A string of marks does not depend on how the text is split into runs: "T" and "ext" give
    // "----" just as "Text" in one run does, while two bold letters before two plain ones give
    // "BB--".
    QString letters;
    for (const CTextRun& run : runs)
        letters += QString(qsizetype(run.GetLength()), run.m_bBold ? u'B' : u'-');
    return letters;
}

// The same for the letters of the text box, read from its document.
QString BoldLettersOfBox(const QTextEdit* box) {
    QString letters;
    // Blocks are the paragraphs and fragments are the stretches of one format within them. Line
    // ends belong to no fragment, so they drop out here just as they do for the runs.
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Any weight above Medium counts as bold, so the result does not hang on the exact
            // weight the box uses.
            const bool bold = fragment.charFormat().fontWeight() > QFont::Medium;
            letters += QString(fragment.length(), bold ? u'B' : u'-');
        }
    return letters;
}

// The field of every property the tabs on show edit, each next to the object's own value.
Readings ReadFields(const CVantoraDoc* doc, const CEditPropertiesBar* bar, CObjItem* item) {
    Readings r;
    // The name is the key: a second reading under the same name would replace the first, so each
    // field needs a name of its own.
    auto add = [&r](const QString& name, const QString& object, const QString& shown) {
        r[name] = {object, shown};
    };
    // With no object selected the bar edits the banner itself, so its two sizes are all there is
    // to read.
    if (!item) {
        if (auto* size = TabBar<CBannerSizeDlgBar>(bar, "Size")) {
            add("banner width", Num(doc->m_nWidth), Num(size->GetWidthEdit()->GetPos()));
            add("banner height", Num(doc->m_nHeight), Num(size->GetHeightEdit()->GetPos()));
        }
        return r;
    }
    CDibObject* drawable = item->GetObject();
    CElementBase* element = drawable ? drawable->GetContent() : nullptr;
    if (!element)
        return r;

    if (auto* general = TabBar<CGeneralObjPropertiesBar>(bar, "General")) {
        add("left", Num(item->m_nX), Num(general->GetXEdit()->GetPos()));
        add("top", Num(item->m_nY), Num(general->GetYEdit()->GetPos()));
        add("transparency", Num(item->m_nTransparency),
            Num(general->GetTransparencyEdit()->GetPos()));
        add("name", QString::fromStdString(drawable->m_strName), general->GetNameEdit()->text());
        // The page changes with the kind of object, and the same width id stands for a percentage,
        // an image's pixels or an outline's width. The class of the page therefore decides below
        // how the model's value is turned into the number to expect.
        QWidget* page = general->GetCurrentPage();
        if (CQelDigitalEdit* rotate = PageEdit(page, CDimensionPage::IDC_ROTATE))
            add("rotation", Num(ShownRotation(element->m_dRotation)), Num(rotate->GetPos()));
        CQelDigitalEdit* width = PageEdit(page, CDimensionPage::IDC_WIDTH);
        CQelDigitalEdit* height = PageEdit(page, CDimensionPage::IDC_HEIGHT);
        if (dynamic_cast<CSymbolDimensionPage*>(page) && width && height) {
            // The model holds a factor and the field a percentage: a scale of 0.85 is expected to
            // show as 85.
            add("horizontal scale", Num(RoundToInt(element->m_dScaleX * 100)),
                Num(width->GetPos()));
            add("vertical scale", Num(RoundToInt(element->m_dScaleY * 100)), Num(height->GetPos()));
        } else if (dynamic_cast<CImageDimensionPage*>(page) && width && height) {
            // The cast has no check of its own and relies on the image page being shown for image
            // elements alone. The absolute value is needed because a DIB stored top-down has a
            // negative biHeight. A 40 pixel wide image at scale 2 is expected to show 80.
            const BITMAPINFOHEADER* image = static_cast<const CImageElement*>(element)->GetImage();
            add("image width", Num(RoundToInt(std::fabs(image->biWidth) * element->m_dScaleX)),
                Num(width->GetPos()));
            add("image height", Num(RoundToInt(std::fabs(image->biHeight) * element->m_dScaleY)),
                Num(height->GetPos()));
        } else if (const auto* shape = dynamic_cast<const CShapePathGear*>(element->GetPathGear());
                   shape && width && height) {
            // Outline sizes are rounded down, unlike the scales and image sizes above: a width of
            // 89.6 is expected to show as 89, not 90. Using the other rounding here would report a
            // correct field as stale.
            add("width", Num(FloorToInt(shape->m_dWidth)), Num(width->GetPos()));
            add("height", Num(FloorToInt(shape->m_dHeight)), Num(height->GetPos()));
        }
        const auto* round = dynamic_cast<const CRoundRectPathGear*>(element->GetPathGear());
        CQelDigitalEdit* roundness = PageEdit(page, CRoundRectDimensionPage::IDC_ROUND);
        // Read when either the outline or the field exists, so that a page left over from another
        // shape fails too. A round rectangle without its field compares its number with "none",
        // and a field without a round rectangle does the reverse.
        if (round || roundness)
            add("roundness", round ? Num(FloorToInt(round->m_dRoundness)) : "none",
                roundness ? Num(roundness->GetPos()) : "none");
        if (const auto* line = dynamic_cast<const CLinePathGear*>(element->GetPathGear())) {
            const int ids[] = {CLinePropPage::IDC_START_X, CLinePropPage::IDC_START_Y,
                               CLinePropPage::IDC_END_X, CLinePropPage::IDC_END_Y};
            // The index runs over four coordinates of two points: i / 2 picks the point and i % 2
            // picks y over x. So i = 2 is the x of the second point, matching IDC_END_X.
            for (int i = 0; i < 4; ++i)
                if (CQelDigitalEdit* edit = PageEdit(page, ids[i]))
                    add(QStringLiteral("line point %1").arg(i),
                        Num(RoundToInt(i % 2 ? line->m_points[i / 2].y : line->m_points[i / 2].x)),
                        Num(edit->GetPos()));
        }
    }

    if (auto* textBar = TabBar<CEditTextDlgBar>(bar, "Text")) {
        const CTextContent* text = TextOf(*item);
        add("text", TextOfRuns(text->m_Runs), textBar->GetRichEdit()->toPlainText());
        add("bold letters", BoldLettersOfRuns(text->m_Runs),
            BoldLettersOfBox(textBar->GetRichEdit()));
        auto* spacing =
            textBar->findChild<CQelSliderEdit*>(QString::number(CEditTextDlgBar::IDC_LINE_SPACING));
        add("line spacing", Num(text->m_nLineSpacing), Num(spacing->GetPos()));
        // The size and styles of a text that has one of each; the controls show the selection's.
        const CTextRun* first = text->m_Runs.IsEmpty() ? nullptr : &text->m_Runs[0];
        // Compares one property of each run with that of the first. The lambda dereferences first,
        // so the conditions below test it for null before they call uniform.
        const auto uniform = [&](auto field) {
            return std::all_of(text->m_Runs.begin(), text->m_Runs.end(),
                               [&](const CTextRun& run) { return field(run) == field(*first); });
        };
        if (first && uniform([](const CTextRun& run) { return run.m_nSize; }))
            add("font size", Num(first->m_nSize), Num(textBar->GetSizeCombo()->GetSize()));
        auto* bold =
            textBar->findChild<CIconCheckButton*>(QString::number(CEditTextDlgBar::IDC_BOLD));
        // Both sides are reduced to 0 or 1 before the comparison, so other nonzero values cannot
        // look like a difference.
        if (first && uniform([](const CTextRun& run) { return run.m_bBold; }))
            add("bold", Num(first->m_bBold != 0), Num(bold->GetCheck() != 0));
    }
    auto* shape = dynamic_cast<CShapeElement*>(element);
    // The cast to int cuts the fraction off: a stroke of 6.7 is expected to show as 6. An element
    // that is not a shape has no stroke width to read and is passed over.
    if (auto* stroke = TabBar<CShapeStrokenDlgBarEx>(bar, "Stroke"); stroke && shape)
        add("stroke width", Num(int(shape->m_dStrokeWidth)), Num(stroke->GetWidthEdit()->GetPos()));
    // The distance is compared just while the drop shadow is on, and the bevel width below just
    // while the bevel is on. A route that changes either of them has to switch its effect on
    // first, or the change would not appear in the readings.
    if (auto* shadow = TabBar<CObjShadowDlgBarEx>(bar, "Shadow");
        shadow && drawable->m_nShadowStyle == CDibObject::kDropShadow)
        add("shadow distance", Num(drawable->m_nDistance),
            Num(shadow->GetDistanceEdit()->GetPos()));
    if (auto* texture = TabBar<CTextureDlgBarEx>(bar, "Bevel/Texture");
        texture && element->m_nBevelOn)
        add("bevel width", Num(element->m_nBevelWidth), Num(texture->GetWidthEdit()->GetPos()));
    return r;
}

// The fields that do not show the object's value, for the failure message.
QString Stale(const Readings& readings) {
    // An empty result means that all the readings agree, which is what the tests check for. The
    // map is walked in order of the names, so a failure lists its fields in a steady order.
    QStringList lines;
    for (auto it = readings.begin(); it != readings.end(); ++it)
        if (it->object != it->shown)
            lines << QStringLiteral("%1 shows %2, the object has %3")
                         .arg(it.key(), it->shown, it->object);
    return lines.join(QStringLiteral("; "));
}

// Leaves out what the fields show, so that a test can ask whether the object changed at all, apart
// from whether the fields followed.
QMap<QString, QString> ObjectValues(const Readings& readings) {
    QMap<QString, QString> values;
    for (auto it = readings.begin(); it != readings.end(); ++it)
        values[it.key()] = it->object;
    return values;
}

// The field with the id on the tab, on the page on show.
CQelDigitalEdit* Edit(CEditPropertiesBar* bar, const QString& label, int id) {
    // An unknown label gives null. The tab is not brought to the front here, and need not be: the
    // visibility test below is relative to the tab, so a field of a tab lying behind is found as
    // well.
    const int index = TabIndex(bar, label);
    if (index < 0)
        return nullptr;
    CAttachedObjDialogBar* tab = bar->GetTabBar(index);
    // Several pages of one tab can hold a field with the same id, so the first match by name may
    // sit on a hidden page. The one its tab would show is taken.
    for (CQelDigitalEdit* edit : tab->findChildren<CQelDigitalEdit*>(QString::number(id)))
        if (edit->isVisibleTo(tab))
            return edit;
    return nullptr;
}

// A failed QVERIFY returns from this helper alone and the calling test runs on; a caller that has
// to stop must ask QTest::currentTestFailed().
void Type(CEditPropertiesBar* bar, const char* tab, int id, const QString& value) {
    SelectTab(bar, QString::fromLatin1(tab));
    CQelDigitalEdit* edit = Edit(bar, QString::fromLatin1(tab), id);
    QVERIFY(edit);
    TypeValue(edit, value);
}

CQtRichEdit* TextBox(CEditPropertiesBar* bar) {
    SelectTab(bar, "Text");
    CQtRichEdit* edit = bar->GetTextBar()->GetRichEdit();
    // The focus is set on each call because edits on the other tabs take it away. Tests therefore
    // call this again before they go back to typing letters.
    edit->setFocus();
    return edit;
}

// Types a size into the text tab's size box and presses Enter.
void TypeSize(CEditPropertiesBar* bar, const QString& size) {
    CXFontSizeComboBox* combo = bar->GetTextBar()->GetSizeCombo();
    combo->setFocus();
    // Selecting the old size makes the digits typed next replace it instead of joining it. Return
    // then commits the size.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, size);
    QTest::keyClick(combo, Qt::Key_Return);
}

// Expects the Text tab to be in front already, as TextBox() leaves it. With letters selected the
// click formats them; at a bare caret it sets the style for the next letter.
void ClickBold(CEditPropertiesBar* bar) {
    auto* bold =
        bar->GetTextBar()->findChild<CIconCheckButton*>(QString::number(CEditTextDlgBar::IDC_BOLD));
    QTest::mouseClick(bold, Qt::LeftButton);
}

} // namespace

// One way of changing the object: the object, the rotation typed for it first (0: none), what
// is set up next, the change itself, and the field whose value from before the change is typed
// again afterwards (null: none).
struct SRoute {
    const char* name;
    const char* object; // "text", "box", "image", "line" or "banner"
    int turn;
    // May be null. What it does is finished before the first readings are taken, so its own edits
    // do not count as the change under test.
    std::function<void(CEditViewSession&, CEditPropertiesBar*)> prepare;
    std::function<void(CEditViewSession&, CEditPropertiesBar*)> change;
    // A function and not a pointer, because the change may put another page on show. The test
    // calls it once before the change and again after it.
    std::function<CQelDigitalEdit*(CEditPropertiesBar*)> retyped;
};

// Each test function and data row runs in a session of its own. MakeObject() creates and selects
// the object through the program's commands, the test then works on the bar with real keys and
// clicks, and ReadFields() sets the model's values against the fields, with Stale() naming those
// that disagree. The changes themselves are functions kept in two static tables, Routes() and
// EditsElsewhere(), and the data rows refer to them by index.
class FieldsFollowObjectTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_pSession = std::make_unique<CEditViewSession>(468, 60);
        // Qt gives the keyboard focus to widgets of the active window, and the tests below move
        // the focus between the bar and the view.
        m_pSession->Session().Frame()->activateWindow();
    }
    void cleanup() { m_pSession.reset(); }

    void fieldsFollowEveryChange_data() {
        QTest::addColumn<int>("index");
        // The row carries an index because the test body fetches the same static table again; its
        // order does not change between the two calls.
        for (size_t i = 0; i < Routes().size(); ++i)
            QTest::newRow(Routes()[i].name) << int(i);
    }
    void fieldsFollowEveryChange() {
        QFETCH(int, index);
        const SRoute& route = Routes()[size_t(index)];
        CEditViewSession& s = *m_pSession;
        CEditPropertiesBar* bar = s.Session().Frame()->GetPropertiesBar();
        MakeObject(QString::fromLatin1(route.object));
        // A check that fails inside MakeObject() returns from there alone. Without this the test
        // would go on without the object it needs.
        if (QTest::currentTestFailed())
            return;
        if (route.turn)
            Type(bar, "General", CDimensionPage::IDC_ROTATE, QString::number(route.turn));
        if (route.prepare)
            route.prepare(s, bar);
        const Readings before = ReadFields(s.Doc(), bar, g_pCurrentObjItem);
        // The fields must agree before the change as well, so that a failure further down belongs
        // to the change and not to the preparation.
        QVERIFY2(Stale(before).isEmpty(), qPrintable(Stale(before)));

        CQelDigitalEdit* retyped = route.retyped ? route.retyped(bar) : nullptr;
        // Has to be read before the change, since the field is expected to show another number
        // afterwards.
        const int old = retyped ? retyped->GetPos() : 0;
        route.change(s, bar);
        // The current object is read again and not remembered: a route may select another one, as
        // adding a preset text does, or remove the object and bring it back by undo.
        const Readings after = ReadFields(s.Doc(), bar, g_pCurrentObjItem);
        // A change that did nothing would leave all the fields in agreement and pass the next
        // check without testing anything.
        QVERIFY2(ObjectValues(after) != ObjectValues(before), "the change left the object alone");
        QVERIFY2(Stale(after).isEmpty(), qPrintable(Stale(after)));
        if (!retyped)
            return;

        // The field's value from before the change, typed again, applies as one step.
        retyped = route.retyped(bar);
        // If the field still showed the old number, typing it would be no change and add no step,
        // and the count below would fail without saying why.
        QVERIFY(retyped && retyped->GetPos() != old);
        const int steps = s.UndoCount();
        TypeValue(retyped, QString::number(old));
        QCOMPARE(s.UndoCount(), steps + 1);
        QCOMPARE(retyped->GetPos(), old);
        const Readings retypedReadings = ReadFields(s.Doc(), bar, g_pCurrentObjItem);
        QVERIFY2(Stale(retypedReadings).isEmpty(), qPrintable(Stale(retypedReadings)));
    }

    // A selection in the text box stays across edits made on other tabs, and a format then
    // applies to it alone; another object, or an undo that changes the text, loads it afresh.
    void textSelectionSurvivesEditsElsewhere_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < EditsElsewhere().size(); ++i)
            QTest::newRow(EditsElsewhere()[i].first) << QStringLiteral("text") << int(i);
        // Runs the box shows otherwise: a preset's last run has no line end; a project file may
        // hold neighbours of one format, or a run without text.
        QTest::newRow("preset text, rotation") << QStringLiteral("preset text") << 0;
        // The numbers are positions in EditsElsewhere(): 0 is the rotation and 1 the left edge.
        // Changing the order of that table changes what these rows test, but not their names.
        QTest::newRow("one format in two runs, left") << QStringLiteral("text in two runs") << 1;
        QTest::newRow("a run without text, rotation")
            << QStringLiteral("text with an empty run") << 0;
    }
    void textSelectionSurvivesEditsElsewhere() {
        QFETCH(QString, object);
        QFETCH(int, index);
        CEditViewSession& s = *m_pSession;
        CEditPropertiesBar* bar = s.Session().Frame()->GetPropertiesBar();
        MakeObject(object);
        CObjItem* item = g_pCurrentObjItem;
        // This pointer is used until after the undo, so the edits in between have to work on the
        // object's content in place.
        const CTextContent* text = TextOf(*item);
        const QString original = TextOfRuns(text->m_Runs);
        // Two letters are made bold further down, so a longer text is needed for plain letters to
        // remain beside them.
        QVERIFY(original.size() > 3);

        CQtRichEdit* box = TextBox(bar);
        // Ctrl+Home puts the caret before the first letter and two steps right with Shift select
        // the letters at 0 and 1, hence the expected selection from 0 to 2.
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
        const int steps = s.UndoCount();
        EditsElsewhere()[size_t(index)].second(bar);
        // A selection would trivially survive an edit that was not applied, so the one new step is
        // checked first.
        QCOMPARE(s.UndoCount(), steps + 1);

        box = TextBox(bar);
        QCOMPARE(box->textCursor().selectionStart(), 0);
        QCOMPARE(box->textCursor().selectionEnd(), 2);
        ClickBold(bar);
        QCOMPARE(s.UndoCount(), steps + 2);
        QCOMPARE(TextOfRuns(text->m_Runs), original);
        QVERIFY(text->m_Runs.GetSize() >= 2);
        // The runs must now be split where the selection ends, whatever their split was before:
        // "T" and "ext" become a bold "Te" followed by a plain rest.
        QCOMPARE(text->m_Runs[0].GetLength(), 2u);
        QVERIFY(text->m_Runs[0].m_bBold);
        for (int i = 1; i < text->m_Runs.GetSize(); ++i)
            QVERIFY(!text->m_Runs[i].m_bBold);
        QCOMPARE(box->textCursor().selectionStart(), 0);
        QCOMPARE(box->textCursor().selectionEnd(), 2);

        // Undo of the bold changes only the formats: the box shows the object's again and
        // keeps the selection.
        s.Command(ID_EDIT_UNDO);
        QVERIFY(!text->m_Runs[0].m_bBold);
        QCOMPARE(box->textCursor().selectionStart(), 0);
        QCOMPARE(box->textCursor().selectionEnd(), 2);
        const Readings undone = ReadFields(s.Doc(), bar, item);
        QVERIFY2(Stale(undone).isEmpty(), qPrintable(Stale(undone)));

        // Another text with the same letters is loaded afresh.
        box->selectAll();
        s.Command(ID_ADD_TEXT_OBJECT);
        QVERIFY(g_pCurrentObjItem != item);
        QVERIFY(!TextBox(bar)->textCursor().hasSelection());
    }

    // A style chosen at the caret waits for the next letter across an edit on another tab,
    // also in texts the box shows otherwise than they are stored: the box keeps them, caret
    // and all, when they are what it would show.
    void typingStyleSurvivesEditsElsewhere_data() {
        QTest::addColumn<QString>("object");
        QTest::newRow("text") << QStringLiteral("text");
        QTest::newRow("preset text") << QStringLiteral("preset text");
        QTest::newRow("one format in two runs") << QStringLiteral("text in two runs");
        QTest::newRow("an empty line, the box's new text at 60 points")
            << QStringLiteral("text with an empty line");
        QTest::newRow("no letters, after a text in two runs")
            << QStringLiteral("text without letters");
    }
    void typingStyleSurvivesEditsElsewhere() {
        QFETCH(QString, object);
        CEditViewSession& s = *m_pSession;
        CEditPropertiesBar* bar = s.Session().Frame()->GetPropertiesBar();
        MakeObject(object);
        if (QTest::currentTestFailed())
            return;
        const CTextContent* text = TextOf(*g_pCurrentObjItem);
        CQtRichEdit* box = TextBox(bar);
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        // Leaves the caret at the end of the first line with nothing selected. Ctrl+End would go
        // to the last line instead, which is another place in the text with an empty line.
        QTest::keyClick(box, Qt::Key_End);
        const int steps = s.UndoCount();
        ClickBold(bar);
        // With no letter selected, Bold changes nothing in the object, so it must not leave a step
        // behind.
        QCOMPARE(s.UndoCount(), steps);
        EditsElsewhere()[1].second(bar); // left: a text without letters has no picture to turn
        QCOMPARE(s.UndoCount(), steps + 1);
        // The box shows the text, not another one it held; Bold shows the style waiting.
        QCOMPARE(box->toPlainText(), TextOfRuns(text->m_Runs));

        QTest::keyClicks(TextBox(bar), QStringLiteral("X"));
        QCOMPARE(s.UndoCount(), steps + 2);
        // Which run holds the new letter depends on how the object's text was divided, so it is
        // searched for and not taken by index.
        const auto typed =
            std::find_if(text->m_Runs.begin(), text->m_Runs.end(), [](const CTextRun& run) {
                return run.GetTextView().find(u'X') != std::u16string_view::npos;
            });
        QVERIFY(typed != text->m_Runs.end());
        QVERIFY(typed->m_bBold);
        // Exactly one bold letter means that the waiting style went to the X and did not spread to
        // the letters before it.
        QCOMPARE(BoldLettersOfRuns(text->m_Runs).count(u'B'), 1);
    }

    // An object whose size lies beyond what its field accepts when typed: the field shows the
    // object's value; Return on it changes nothing, the other side typed leaves it alone, and a
    // step toward the range or a value typed past it applies the range's end as one step.
    void fieldShowsValueBeyondItsRange_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("beyond");
        QTest::newRow("text wider than 2000 pixels, horizontal scale") << "long text" << 85;
        QTest::newRow("picture wider than 2000 pixels, width") << "wide image" << 2100;
        QTest::newRow("box wider than 2000 pixels, width") << "wide box" << 2100;
    }
    void fieldShowsValueBeyondItsRange() {
        QFETCH(QString, object);
        QFETCH(int, beyond);
        CEditViewSession& s = *m_pSession;
        CEditPropertiesBar* bar = s.Session().Frame()->GetPropertiesBar();
        MakeObject(object);
        if (QTest::currentTestFailed())
            return;
        auto* keep = bar->findChild<QCheckBox*>(QString::number(CDimensionPage::IDC_KEEP_RATIO));
        // The ratio must be off, or halving the height below would change the width too. The click
        // goes near the left edge, onto the box and its label, because a check box stretched
        // across the page need not react at its centre.
        if (keep->isChecked())
            QTest::mouseClick(keep, Qt::LeftButton, {}, QPoint(6, keep->height() / 2));
        CQelDigitalEdit* width = Edit(bar, "General", CDimensionPage::IDC_WIDTH);
        CQelDigitalEdit* height = Edit(bar, "General", CDimensionPage::IDC_HEIGHT);
        QVERIFY(width && height);
        const Readings loaded = ReadFields(s.Doc(), bar, g_pCurrentObjItem);
        QVERIFY2(Stale(loaded).isEmpty(), qPrintable(Stale(loaded)));
        const int shown = width->GetPos();
        const int end = width->GetMaximum();
        // The premise of the test is checked and not assumed, since the width of a text, and with
        // it the range of its scale, depends on the fonts present. For the picture, the 2500 shown
        // and the 2100 typed must both exceed the maximum.
        QVERIFY2(shown > end && beyond > end,
                 qPrintable(QStringLiteral("%1 shown, %2 typed, range up to %3")
                                .arg(shown)
                                .arg(beyond)
                                .arg(end)));

        const int steps = s.UndoCount();
        // The number is beyond the range but is also the one the object has, so it must be left
        // alone and not pulled down to the maximum.
        TypeValue(width, QString::number(shown));
        QCOMPARE(s.UndoCount(), steps);
        QCOMPARE(width->GetPos(), shown);

        // Half the height is a real change and makes one step: the wide box goes from 30 to 15
        // while its width of 2400 stays.
        TypeValue(height, QString::number(height->GetPos() / 2));
        QCOMPARE(s.UndoCount(), steps + 1);
        const Readings halved = ReadFields(s.Doc(), bar, g_pCurrentObjItem);
        QVERIFY2(Stale(halved).isEmpty(), qPrintable(Stale(halved)));
        QCOMPARE(width->GetPos(), shown);

        // A step away from the range changes nothing; one toward it lands on its end.
        QTest::keyClick(width, Qt::Key_Up);
        QCOMPARE(s.UndoCount(), steps + 1);
        QCOMPARE(width->GetPos(), shown);
        // One press takes the picture from 2500 straight to the field's maximum, not to 2499.
        QTest::keyClick(width, Qt::Key_Down);
        QCOMPARE(s.UndoCount(), steps + 2);
        QCOMPARE(width->GetPos(), end);
        const Readings stepped = ReadFields(s.Doc(), bar, g_pCurrentObjItem);
        QVERIFY2(Stale(stepped).isEmpty(), qPrintable(Stale(stepped)));
        // The undo brings back a width the field would not accept when typed, and the field has to
        // show it again. It also lowers the count to steps + 1, so the value typed next brings it
        // to steps + 2 once more.
        s.Command(ID_EDIT_UNDO);
        QCOMPARE(width->GetPos(), shown);

        TypeValue(width, QString::number(beyond));
        QCOMPARE(s.UndoCount(), steps + 2);
        QCOMPARE(width->GetPos(), end);
        const Readings typed = ReadFields(s.Doc(), bar, g_pCurrentObjItem);
        QVERIFY2(Stale(typed).isEmpty(), qPrintable(Stale(typed)));
    }

private:
    // Creates the object a row names, checks that it is the current one and brings its first tab
    // forward. A failed check returns from here alone, so a test that cannot go on asks
    // QTest::currentTestFailed() after the call.
    void MakeObject(const QString& object) {
        CEditViewSession& s = *m_pSession;
        CEditPropertiesBar* bar = s.Session().Frame()->GetPropertiesBar();
        CObjItem* item = nullptr;
        if (object == "text" || object == "long text") {
            s.Command(ID_ADD_TEXT_OBJECT);
            // The command selects what it adds, so the new item is the tail of the selection list.
            // The final check confirms that it is the current object too.
            item = s.Frame()->m_SelList.GetTail();
            if (object == "long text") {
                // 118 letters at 32 points: well over 2,000 pixels wide at 100 %.
                CQtRichEdit* edit = TextBox(bar);
                // All letters are selected first, so that the long line replaces the text the new
                // object came with.
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(edit, QStringLiteral("SPRING SALE: EVERY BANNER, EVERY FRAME AND "
                                                      "EVERY COLOUR AT HALF THE PRICE, THIS WEEK "
                                                      "ONLY, WHILE THE STOCK LASTS. RUN!"));
                // The history keeps a limited number of steps: the letters' are let go so that
                // the count shows the steps that follow.
                s.Doc()->m_UndoManager.Clear();
            }
        } else if (object == "text in two runs" || object == "text with an empty run" ||
                   object == "text with an empty line" || object == "text without letters") {
            if (object == "text with an empty line") {
                // The box's format for new text becomes 60 points: a text emptied at that size.
                s.Command(ID_ADD_TEXT_OBJECT);
                QTest::keyClick(TextBox(bar), Qt::Key_A, Qt::ControlModifier);
                TypeSize(bar, QStringLiteral("60"));
                // TypeSize() moved the focus to the size box, so the text box has to be fetched
                // and its letters selected again before Delete can empty it.
                QTest::keyClick(TextBox(bar), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(TextBox(bar), Qt::Key_Delete);
                // An emptied text is removed from the banner, so no object is current any more and
                // the 60 points live on in the box alone.
                QVERIFY(!g_pCurrentObjItem);
            } else if (object == "text without letters") {
                // Shown after a text whose runs the box shows otherwise.
                MakeObject(QStringLiteral("text in two runs"));
            }
            s.Command(ID_ADD_TEXT_OBJECT);
            item = s.Frame()->m_SelList.GetTail();
            // Built on the object as a project file holds them, then shown as after any change.
            CTextContent* text = TextOf(*item);
            CTextRunArray& runs = text->m_Runs;
            QCOMPARE(runs.GetSize(), 1);
            // For the other three kinds this clears the line end, without which "T" and "ext"
            // would stand on two lines.
            runs[0].m_bLineBreak = object == "text with an empty line";
            // The copy takes over the format of the first run, so the two differ just in what the
            // branches below set: the letters, the italic and the line end.
            CTextRun added = runs[0];
            if (object == "text in two runs") {
                runs[0].SetText(u"T");
                added.SetText(u"ext");
            } else if (object == "text without letters") {
                // Clears the array so that the run added below, which has no letters, is the
                // object's only one.
                runs.RemoveAll();
                added.SetText(u"");
            } else {
                added.SetText(u"");
                // The italic gives the empty run a format of its own. The empty line keeps the
                // format of the letters above it, apart from the italic being off.
                added.m_bItalic = object == "text with an empty run";
            }
            // TextOfRuns() leaves out a line end on the last run, so the text in two runs still
            // reads "Text".
            added.m_bLineBreak = 1;
            runs.Add(added);
            // The runs were changed directly and not by a command, so the outline has to be
            // rebuilt by hand. This comes before the views are told, or they would be refreshed
            // from the old outline.
            text->RebuildOutline();
            s.Doc()->UpdateAllViews(nullptr, kHintProperty, nullptr);
        } else if (object == "preset text") {
            s.Command(kFirstPresetTextId);
            item = s.Frame()->m_SelList.GetTail();
        } else if (object == "box" || object == "wide box") {
            // The ordinary box covers 100 to 160 across and 10 to 40 down, the wide one starts at
            // 10 and is 2400 wide. The click at (130, 25) lies inside both and selects either.
            item = object == "box" ? s.AddBox(100, 10, 60, 30) : s.AddBox(10, 10, 2400, 30);
            s.Click(s.ClientOf(130, 25));
        } else if (object == "image" || object == "wide image") {
            // The directory is deleted at the end of this branch, after the command has run, so
            // the picture is there while it is being loaded.
            QTemporaryDir dir;
            const QString file = dir.filePath("picture.png");
            QImage picture(object == "image" ? 40 : 2500, 20, QImage::Format_ARGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(file));
            // Has to exist before the command and during it, so that the file name is ready when
            // the command asks for one.
            SFileAnswers answer({file});
            s.Command(ID_ADD_IMAGE_OBJECT);
            item = s.Frame()->m_SelList.GetTail();
        } else if (object == "line") {
            s.Command(ID_LINE_TOOL);
            // The line runs from (100, 20) to (160, 40): one click sets its start, and after a
            // move a second click sets its end.
            s.Click(s.ClientOf(100, 20));
            s.Move(s.ClientOf(160, 40), false);
            s.Click(s.ClientOf(160, 40));
            item = s.Frame()->m_SelList.GetTail();
        }
        QVERIFY(object == "banner" || item);
        // Holds for the banner as well: nothing was added, so item is null and no object may be
        // current.
        QCOMPARE(g_pCurrentObjItem, item);
        SelectTab(bar, object == "banner" ? "Size" : "General");
    }

    // Keeps the tab and id and searches for the field when it is called, because the table of
    // routes is built apart from the bar it will be used on. The tab's name is kept as a pointer,
    // so it must be a string that lives as long as the table, as a literal does.
    static std::function<CQelDigitalEdit*(CEditPropertiesBar*)> Field(const char* tab, int id) {
        return
            [tab, id](CEditPropertiesBar* bar) { return Edit(bar, QString::fromLatin1(tab), id); };
    }

    // Edits on other tabs than Text, each one undo step.
    using SEditElsewhere = std::pair<const char*, std::function<void(CEditPropertiesBar*)>>;
    // The values typed here have to differ from those a new text starts with, since the tests
    // expect exactly one step from each edit.
    static const std::vector<SEditElsewhere>& EditsElsewhere() {
        static const std::vector<SEditElsewhere> edits = {
            {"rotation",
             [](CEditPropertiesBar* bar) {
                 Type(bar, "General", CDimensionPage::IDC_ROTATE, "30");
             }},
            {"left",
             [](CEditPropertiesBar* bar) {
                 Type(bar, "General", CGeneralObjPropertiesBar::IDC_OFFSET_X, "150");
             }},
            {"stroke width",
             [](CEditPropertiesBar* bar) {
                 SelectTab(bar, "Stroke");
                 TypeValue(bar->GetStrokeBar()->GetWidthEdit(), "6");
             }},
            {"glow",
             [](CEditPropertiesBar* bar) {
                 SelectTab(bar, "Shadow");
                 QRadioButton* glow = bar->GetShadowBar()->GetStyleButton(2);
                 // The click goes near the left edge, onto the button and its label, because a
                 // radio button wider than its label need not react at its centre.
                 QTest::mouseClick(glow, Qt::LeftButton, {}, QPoint(6, glow->height() / 2));
             }},
        };
        return edits;
    }

    static const std::vector<SRoute>& Routes() {
        using Session = CEditViewSession;
        using Bar = CEditPropertiesBar;
        const int left = CGeneralObjPropertiesBar::IDC_OFFSET_X;
        const int top = CGeneralObjPropertiesBar::IDC_OFFSET_Y;
        const int width = CDimensionPage::IDC_WIDTH;
        const int height = CDimensionPage::IDC_HEIGHT;
        const int rotate = CDimensionPage::IDC_ROTATE;
        auto rotate45 = [](Session&, Bar* bar) {
            Type(bar, "General", CDimensionPage::IDC_ROTATE, "45");
        };
        // Takes back the newest step, so a route that uses it must end its preparation with the
        // edit that is to be undone.
        auto undo = [](Session& s, Bar*) { s.Command(ID_EDIT_UNDO); };
        auto nudge = [](Session& s, Bar*) {
            // The focus leaves the bar for the view, where arrow keys move the object. One press
            // right and one down change both axes, so left and top both have to follow.
            s.View()->setFocus();
            QTest::keyClick(s.View(), Qt::Key_Right);
            QTest::keyClick(s.View(), Qt::Key_Down);
        };
        auto strokeWidth = [](Session&, Bar* bar) {
            SelectTab(bar, "Stroke");
            TypeValue(bar->GetStrokeBar()->GetWidthEdit(), "12");
        };
        auto scaleWidth = [](Session&, Bar* bar) {
            // The routes that use this change a text, where the field is a percentage: 150
            // stretches the text to one and a half times its width.
            Type(bar, "General", CDimensionPage::IDC_WIDTH, "150");
        };
        auto letters = [](Session&, Bar* bar) {
            CQtRichEdit* edit = TextBox(bar);
            QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(edit, QStringLiteral(" and a good deal more"));
            // Each letter landed after the one before: the caret stayed while the bars followed.
            QVERIFY(edit->toPlainText().endsWith(QStringLiteral(" and a good deal more")));
        };
        auto fontSize = [](Session&, Bar* bar) {
            // With all letters selected the size applies to the whole text; at a bare caret it
            // would wait for the next letter and leave the object unchanged.
            QTest::keyClick(TextBox(bar), Qt::Key_A, Qt::ControlModifier);
            TypeSize(bar, QStringLiteral("60"));
        };
        auto bold = [](Session&, Bar* bar) {
            QTest::keyClick(TextBox(bar), Qt::Key_A, Qt::ControlModifier);
            ClickBold(bar);
        };
        auto secondLine = [](Session&, Bar* bar) {
            CQtRichEdit* edit = TextBox(bar);
            // Gives the text two lines, so that the line spacing typed afterwards has lines to set
            // apart.
            QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClicks(edit, QStringLiteral("two"));
        };
        auto lineSpacing = [](Session&, Bar* bar) {
            SelectTab(bar, "Text");
            auto* spacing = bar->GetTextBar()->findChild<CQelSliderEdit*>(
                QString::number(CEditTextDlgBar::IDC_LINE_SPACING));
            TypeValue(spacing, "40");
        };
        auto emptiedAndUndone = [](Session& s, Bar* bar) {
            // The letters are copied because the object is about to be removed. What the undo
            // brings back is then reached through g_pCurrentObjItem and not through an older
            // pointer.
            const QString original = TextOfRuns(TextOf(*g_pCurrentObjItem)->m_Runs);
            CQtRichEdit* edit = TextBox(bar);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Delete);
            QVERIFY(!g_pCurrentObjItem); // the emptied text is removed
            s.Command(ID_EDIT_UNDO);
            QVERIFY(g_pCurrentObjItem);
            const CTextContent* text = TextOf(*g_pCurrentObjItem);
            QCOMPARE(TextOfRuns(text->m_Runs), original);
            edit = TextBox(bar);
            QCOMPARE(edit->toPlainText(), TextOfRuns(text->m_Runs));
            // A letter typed at the end lands after the text brought back.
            QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(edit, QStringLiteral("X"));
            QCOMPARE(TextOfRuns(text->m_Runs), original + QLatin1Char('X'));
        };
        auto keepRatio = [](Session&, Bar* bar) {
            auto* keep =
                bar->findChild<QCheckBox*>(QString::number(CDimensionPage::IDC_KEEP_RATIO));
            // Clicked just when it is off, as a click on a checked box would switch it off. With
            // the ratio kept, a 60 x 30 box typed to 90 wide should become 45 high, and this route
            // needs the height to move because it types the old height again.
            if (!keep->isChecked())
                QTest::mouseClick(keep, Qt::LeftButton, {}, QPoint(6, keep->height() / 2));
        };
        // Built on the first call and kept for all later rows. The functions stored here outlive
        // the local lambdas above, so the one that combines rotate45 and undo captures them by
        // value; references would dangle from the second row on.
        static const std::vector<SRoute> routes = {
            {"text, rotation typed", "text", 0, nullptr, rotate45, Field("General", top)},
            {"text, scale typed", "text", 0, nullptr, scaleWidth, Field("General", height)},
            {"text, nudged", "text", 0, nullptr, nudge, Field("General", left)},
            {"text, rotation undone", "text", 0, rotate45, undo, Field("General", top)},
            {"text, rotation redone", "text", 0,
             [=](Session& s, Bar* bar) {
                 // Edits and takes the edit back, so that a step is waiting to be redone while the
                 // object is at its first state when the readings start.
                 rotate45(s, bar);
                 undo(s, bar);
             },
             [](Session& s, Bar*) { s.Command(ID_EDIT_REDO); }, Field("General", rotate)},
            {"text, stroke width typed", "text", 0, nullptr, strokeWidth, Field("General", left)},
            {"text, shadow distance typed", "text", 0,
             [](Session&, Bar* bar) {
                 // The drop shadow has to be on before the first readings, because ReadFields()
                 // leaves the distance out under any other style and the change would go
                 // unnoticed.
                 SelectTab(bar, "Shadow");
                 QRadioButton* drop = bar->GetShadowBar()->GetStyleButton(1);
                 QTest::mouseClick(drop, Qt::LeftButton, {}, QPoint(6, drop->height() / 2));
             },
             [](Session&, Bar* bar) { TypeValue(bar->GetShadowBar()->GetDistanceEdit(), "9"); },
             [](Bar* bar) -> CQelDigitalEdit* { return bar->GetShadowBar()->GetDistanceEdit(); }},
            {"text, font size typed", "text", 0, nullptr, fontSize, nullptr},
            {"text, letters typed", "text", 0, nullptr, letters, nullptr},
            {"text, stroke width undone", "text", 0, strokeWidth, undo,
             [](Bar* bar) -> CQelDigitalEdit* { return bar->GetStrokeBar()->GetWidthEdit(); }},
            {"turned text, scale typed", "text", 90, nullptr, scaleWidth, Field("General", top)},
            {"turned text, letters typed", "text", 90, nullptr, letters, Field("General", top)},
            {"turned text, font size typed", "text", 90, nullptr, fontSize, Field("General", top)},
            {"turned text, bold", "text", 90, nullptr, bold, Field("General", top)},
            {"turned text, line spacing typed", "text", 90, secondLine, lineSpacing,
             Field("General", left)},
            {"turned text, stroke width typed", "text", 90, nullptr, strokeWidth,
             Field("General", top)},
            {"turned text, letters undone", "text", 90, letters, undo, Field("General", top)},
            {"turned text, text preset added", "text", 90, nullptr,
             [](Session& s, Bar*) { s.Command(kFirstPresetTextId); }, Field("General", top)},
            {"text, emptied and brought back by undo", "text", 0, nullptr, emptiedAndUndone,
             nullptr},
            // The same number of runs, only their formats change back.
            {"text, bold undone", "text", 0, bold, undo, nullptr},
            {"box, bevel width undone", "box", 0,
             [](Session&, Bar* bar) {
                 // The bevel has to be on for ReadFields() to read its width. Switching it on and
                 // typing the 8 are two separate edits, so the undo that follows takes back the
                 // width and leaves the bevel on.
                 SelectTab(bar, "Bevel/Texture");
                 QCheckBox* bevel = bar->GetTextureBar()->GetBevelCheck();
                 if (!bevel->isChecked())
                     QTest::mouseClick(bevel, Qt::LeftButton, {}, QPoint(6, bevel->height() / 2));
                 TypeValue(bar->GetTextureBar()->GetWidthEdit(), "8");
             },
             undo,
             [](Bar* bar) -> CQelDigitalEdit* { return bar->GetTextureBar()->GetWidthEdit(); }},
            {"box, width typed with ratio", "box", 0, keepRatio,
             [](Session&, Bar* bar) { Type(bar, "General", CDimensionPage::IDC_WIDTH, "90"); },
             Field("General", height)},
            {"turned box, width typed", "box", 30, nullptr,
             [](Session&, Bar* bar) { Type(bar, "General", CDimensionPage::IDC_WIDTH, "90"); },
             Field("General", top)},
            {"box, handle dragged", "box", 0, nullptr,
             [](Session& s, Bar*) { s.Drag(s.ClientOf(160, 40), s.ClientOf(180, 50)); },
             Field("General", width)},
            {"box, rotated by handle", "box", 0, nullptr,
             [](Session& s, Bar*) { s.Drag(s.ClientOf(190, 25), s.ClientOf(130, 0)); },
             Field("General", left)},
            {"box, round rectangle picked", "box", 0, nullptr,
             [](Session&, Bar* bar) {
                 // Sends the bar the message of a picked preset directly, and expects 1 in answer.
                 // The rectangle then has a round outline, so the readings gain a roundness that
                 // the new page must show.
                 QCOMPARE(SendToWidget(bar->GetFixedShapeGeneralBar(), WM_PRESET_SHAPE_PICKED, 0,
                                       PathGearType::RoundRect),
                          LRESULT(1));
             },
             nullptr},
            {"image, width typed", "image", 0, nullptr,
             [](Session&, Bar* bar) { Type(bar, "General", CDimensionPage::IDC_WIDTH, "80"); },
             Field("General", height)},
            {"line, nudged", "line", 0, nullptr, nudge,
             Field("General", CLinePropPage::IDC_START_X)},
            {"line, left typed", "line", 0, nullptr,
             [](Session&, Bar* bar) {
                 // A line holds its own end points, so a new left edge has to reach the Start X
                 // field too. That field is the one whose old value is typed again.
                 Type(bar, "General", CGeneralObjPropertiesBar::IDC_OFFSET_X, "150");
             },
             Field("General", CLinePropPage::IDC_START_X)},
            {"line, top typed", "line", 0, nullptr,
             [](Session&, Bar* bar) {
                 Type(bar, "General", CGeneralObjPropertiesBar::IDC_OFFSET_Y, "5");
             },
             Field("General", CLinePropPage::IDC_START_Y)},
            {"banner, size undone", "banner", 0,
             [](Session&, Bar* bar) { Type(bar, "Size", CBannerSizeDlgBar::IDC_WIDTH, "300"); },
             undo, Field("Size", CBannerSizeDlgBar::IDC_WIDTH)},
        };
        return routes;
    }

    std::unique_ptr<CEditViewSession> m_pSession;
};

VANTORA_QTEST(FieldsFollowObjectTest)
#include "FieldsFollowObjectTest.moc"
