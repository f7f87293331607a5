// The properties bar in the program's window: after any change to the selected object (a value
// typed on another page, a handle drag, an arrow-key nudge, undo and redo, a preset picked),
// every field shows what a fresh load of the object shows; and a value typed afterwards applies
// whenever it differs from the object's, as one undo step.
#include "PropertiesTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/outline/ShapePathGear.h"
#include "properties/BannerSizeDlgBar.h"
#include "properties/DimensionPage.h"
#include "properties/EditTextDlgBar.h"
#include "properties/FixedShapeGeneralPropertiesBar.h"
#include "properties/FontSizeComboBox.h"
#include "properties/GeneralObjPropertiesBar.h"
#include "properties/LinePropPage.h"
#include "properties/ObjShadowDlgBar.h"
#include "properties/PresetPatternWnd.h"
#include "properties/PresetSheet.h"
#include "properties/QtRichEdit.h"
#include "properties/ShapeStrokenDlgBar.h"
#include "properties/TextureDlgBar.h"
#include "qel/controls/QelSliderEdit.h"
#include "shell/EditViewSupport.h"
#include "widgets/CommandIds.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>

#include <functional>

namespace {

using PropertyFields = QMap<QString, QString>;

// Every number and text field of every tab with what it shows, keyed by tab, page and id.
PropertyFields FieldsOf(const CEditPropertiesBar* bar) {
    PropertyFields fields;
    for (int i = 0; i < bar->GetTabs()->count(); ++i) {
        const CAttachedObjDialogBar* tab = bar->GetTabBar(i);
        const QString label = bar->GetTabs()->tabText(i);
        auto key = [&](const QWidget* w) {
            return QStringLiteral("%1/%2/%3@%4")
                .arg(label, QString::fromLatin1(w->parentWidget()->metaObject()->className()),
                     w->objectName())
                .arg(quintptr(w), 0, 16);
        };
        for (const CQelDigitalEdit* edit : tab->findChildren<CQelDigitalEdit*>()) {
            QString& field = fields[key(edit)];
            field = QStringLiteral("%1 in %2..%3")
                        .arg(edit->GetPos())
                        .arg(edit->GetMinimum())
                        .arg(edit->GetMaximum());
            if (edit->text() != QString::number(edit->GetPos()))
                field += QStringLiteral(" shown as ") + edit->text();
        }
        for (const QCheckBox* check : tab->findChildren<QCheckBox*>())
            fields[key(check)] = check->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        if (auto* general = qobject_cast<const CGeneralObjPropertiesBar*>(tab))
            fields[key(general->GetNameEdit())] = general->GetNameEdit()->text();
    }
    return fields;
}

// The fields that differ between two readings, for the failure message.
QString Differences(const PropertyFields& shown, const PropertyFields& fresh) {
    QStringList lines;
    for (auto it = fresh.begin(); it != fresh.end(); ++it)
        if (shown.value(it.key()) != it.value())
            lines << QStringLiteral("%1 shows %2, the object has %3")
                         .arg(it.key(), shown.value(it.key()), it.value());
    return lines.join(QStringLiteral("; "));
}

} // namespace

// One way of changing the object: what is set up first, the change itself, and the field whose
// value from before the change is typed again afterwards (null: none).
struct SRoute {
    const char* name;
    const char* object; // "text", "box", "line" or "banner"
    std::function<void(CEditViewSession&, CEditPropertiesBar*)> prepare;
    std::function<void(CEditViewSession&, CEditPropertiesBar*)> change;
    std::function<CQelDigitalEdit*(CEditPropertiesBar*)> retyped;
};

class FieldsFollowObjectTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_pSession = std::make_unique<CEditViewSession>(468, 60);
        m_pSession->Session().Frame()->activateWindow();
    }
    void cleanup() { m_pSession.reset(); }

    void fieldsFollowEveryChange_data() {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < Routes().size(); ++i)
            QTest::newRow(Routes()[i].name) << int(i);
    }
    void fieldsFollowEveryChange() {
        QFETCH(int, index);
        const SRoute& route = Routes()[size_t(index)];
        CEditViewSession& s = *m_pSession;
        CEditPropertiesBar* bar = s.Session().Frame()->GetPropertiesBar();

        const QString object = QString::fromLatin1(route.object);
        CObjItem* item = nullptr;
        if (object == "text") {
            s.Command(ID_ADD_TEXT_OBJECT);
            item = s.Frame()->m_SelList.GetTail();
        } else if (object == "box") {
            item = s.AddBox(100, 10, 60, 30);
            s.Click(s.ClientOf(130, 25));
        } else if (object == "image") {
            QTemporaryDir dir;
            const QString file = dir.filePath("picture.png");
            QImage picture(40, 20, QImage::Format_ARGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(file));
            SFileAnswers answer({file});
            s.Command(ID_ADD_IMAGE_OBJECT);
            item = s.Frame()->m_SelList.GetTail();
            QVERIFY(item);
        } else if (object == "line") {
            s.Command(ID_LINE_TOOL);
            s.Click(s.ClientOf(100, 20));
            s.Move(s.ClientOf(160, 40), false);
            s.Click(s.ClientOf(160, 40));
            item = s.Frame()->m_SelList.GetTail();
            QVERIFY(item);
        }
        QCOMPARE(g_pCurrentObjItem, item);
        SelectTab(bar, object == "banner" ? "Size" : "General");
        if (route.prepare)
            route.prepare(s, bar);

        const PropertyFields before = FieldsOf(bar);
        CQelDigitalEdit* retyped = route.retyped ? route.retyped(bar) : nullptr;
        const int old = retyped ? retyped->GetPos() : 0;
        route.change(s, bar);
        const PropertyFields changed = FieldsOf(bar);
        QVERIFY2(changed != before, "the change shows in no field");
        bar->UpdateForObject(g_pCurrentObjItem);
        const PropertyFields fresh = FieldsOf(bar);
        QVERIFY2(changed == fresh, qPrintable(Differences(changed, fresh)));
        if (!retyped)
            return;

        // The field's value from before the change, typed again, applies as one step.
        retyped = route.retyped(bar);
        QVERIFY(retyped && retyped->GetPos() != old);
        const int steps = s.UndoCount();
        TypeValue(retyped, QString::number(old));
        QCOMPARE(s.UndoCount(), steps + 1);
        QCOMPARE(retyped->GetPos(), old);
        const PropertyFields after = FieldsOf(bar);
        bar->UpdateForObject(g_pCurrentObjItem);
        QVERIFY2(after == FieldsOf(bar), qPrintable(Differences(after, FieldsOf(bar))));
    }

private:
    static void SelectTab(CEditPropertiesBar* bar, const QString& label) {
        for (int i = 0; i < bar->GetTabs()->count(); ++i)
            if (bar->GetTabs()->tabText(i) == label)
                bar->SetActiveTab(i);
    }
    // The field with the id on the tab, on the page on show.
    static CQelDigitalEdit* Edit(CEditPropertiesBar* bar, const QString& label, int id) {
        for (int i = 0; i < bar->GetTabs()->count(); ++i) {
            if (bar->GetTabs()->tabText(i) != label)
                continue;
            CAttachedObjDialogBar* tab = bar->GetTabBar(i);
            for (CQelDigitalEdit* edit : tab->findChildren<CQelDigitalEdit*>(QString::number(id)))
                if (edit->isVisibleTo(tab))
                    return edit;
        }
        return nullptr;
    }
    static std::function<CQelDigitalEdit*(CEditPropertiesBar*)> Field(const char* tab, int id) {
        return
            [tab, id](CEditPropertiesBar* bar) { return Edit(bar, QString::fromLatin1(tab), id); };
    }
    static void Type(CEditPropertiesBar* bar, const char* tab, int id, const char* value) {
        SelectTab(bar, QString::fromLatin1(tab));
        CQelDigitalEdit* edit = Edit(bar, QString::fromLatin1(tab), id);
        QVERIFY(edit);
        TypeValue(edit, QString::fromLatin1(value));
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
        auto undo = [](Session& s, Bar*) { s.Command(ID_EDIT_UNDO); };
        auto nudge = [](Session& s, Bar*) {
            s.View()->setFocus();
            QTest::keyClick(s.View(), Qt::Key_Right);
            QTest::keyClick(s.View(), Qt::Key_Down);
        };
        static const std::vector<SRoute> routes = {
            {"text, rotation typed", "text", nullptr, rotate45, Field("General", top)},
            {"text, scale typed", "text", nullptr,
             [](Session&, Bar* bar) { Type(bar, "General", CDimensionPage::IDC_WIDTH, "150"); },
             Field("General", height)},
            {"text, nudged", "text", nullptr, nudge, Field("General", left)},
            {"text, rotation undone", "text", rotate45, undo, Field("General", top)},
            {"text, rotation redone", "text",
             [=](Session& s, Bar* bar) {
                 rotate45(s, bar);
                 undo(s, bar);
             },
             [](Session& s, Bar*) { s.Command(ID_EDIT_REDO); }, Field("General", rotate)},
            {"text, stroke width typed", "text", nullptr,
             [](Session&, Bar* bar) {
                 SelectTab(bar, "Stroke");
                 TypeValue(bar->GetStrokeBar()->GetWidthEdit(), "12");
             },
             Field("General", left)},
            {"text, shadow distance typed", "text",
             [](Session&, Bar* bar) {
                 SelectTab(bar, "Shadow");
                 QRadioButton* drop = bar->GetShadowBar()->GetStyleButton(1);
                 QTest::mouseClick(drop, Qt::LeftButton, {}, QPoint(6, drop->height() / 2));
             },
             [](Session&, Bar* bar) { TypeValue(bar->GetShadowBar()->GetDistanceEdit(), "9"); },
             [](Bar* bar) -> CQelDigitalEdit* { return bar->GetShadowBar()->GetDistanceEdit(); }},
            {"text, font size typed", "text", nullptr,
             [](Session&, Bar* bar) {
                 SelectTab(bar, "Text");
                 CQtRichEdit* edit = bar->GetTextBar()->GetRichEdit();
                 edit->setFocus();
                 QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                 CXFontSizeComboBox* size = bar->GetTextBar()->GetSizeCombo();
                 size->setFocus();
                 size->lineEdit()->selectAll();
                 QTest::keyClicks(size, QStringLiteral("60"));
                 QTest::keyClick(size, Qt::Key_Return);
             },
             nullptr},
            {"text, letters typed", "text", nullptr,
             [](Session&, Bar* bar) {
                 SelectTab(bar, "Text");
                 CQtRichEdit* edit = bar->GetTextBar()->GetRichEdit();
                 edit->setFocus();
                 QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
                 QTest::keyClicks(edit, QStringLiteral(" and more"));
             },
             nullptr},
            {"text, stroke width undone", "text",
             [](Session&, Bar* bar) {
                 SelectTab(bar, "Stroke");
                 TypeValue(bar->GetStrokeBar()->GetWidthEdit(), "12");
             },
             undo,
             [](Bar* bar) -> CQelDigitalEdit* { return bar->GetStrokeBar()->GetWidthEdit(); }},
            {"box, bevel width undone", "box",
             [](Session&, Bar* bar) {
                 SelectTab(bar, "Bevel/Texture");
                 QCheckBox* bevel = bar->GetTextureBar()->GetBevelCheck();
                 if (!bevel->isChecked())
                     QTest::mouseClick(bevel, Qt::LeftButton, {}, QPoint(6, bevel->height() / 2));
                 TypeValue(bar->GetTextureBar()->GetWidthEdit(), "8");
             },
             undo,
             [](Bar* bar) -> CQelDigitalEdit* { return bar->GetTextureBar()->GetWidthEdit(); }},
            {"box, width typed with ratio", "box",
             [](Session&, Bar* bar) {
                 auto* keep =
                     bar->findChild<QCheckBox*>(QString::number(CDimensionPage::IDC_KEEP_RATIO));
                 if (!keep->isChecked())
                     QTest::mouseClick(keep, Qt::LeftButton, {}, QPoint(6, keep->height() / 2));
             },
             [](Session&, Bar* bar) { Type(bar, "General", CDimensionPage::IDC_WIDTH, "90"); },
             Field("General", height)},
            {"box, handle dragged", "box", nullptr,
             [](Session& s, Bar*) { s.Drag(s.ClientOf(160, 40), s.ClientOf(180, 50)); },
             Field("General", width)},
            {"box, rotated by handle", "box", nullptr,
             [](Session& s, Bar*) { s.Drag(s.ClientOf(190, 25), s.ClientOf(130, 0)); },
             Field("General", left)},
            {"box, round rectangle picked", "box", nullptr,
             [](Session&, Bar* bar) {
                 QCOMPARE(SendToWidget(bar->GetFixedShapeGeneralBar(), WM_PRESET_SHAPE_PICKED, 0,
                                       PathGearType::RoundRect),
                          LRESULT(1));
             },
             nullptr},
            {"image, width typed", "image", nullptr,
             [](Session&, Bar* bar) { Type(bar, "General", CDimensionPage::IDC_WIDTH, "80"); },
             Field("General", height)},
            {"line, nudged", "line", nullptr, nudge, Field("General", CLinePropPage::IDC_START_X)},
            {"line, left typed", "line", nullptr,
             [](Session&, Bar* bar) {
                 Type(bar, "General", CGeneralObjPropertiesBar::IDC_OFFSET_X, "150");
             },
             Field("General", CLinePropPage::IDC_START_X)},
            {"banner, size undone", "banner",
             [](Session&, Bar* bar) { Type(bar, "Size", CBannerSizeDlgBar::IDC_WIDTH, "300"); },
             undo, Field("Size", CBannerSizeDlgBar::IDC_WIDTH)},
        };
        return routes;
    }

    std::unique_ptr<CEditViewSession> m_pSession;
};

VANTORA_QTEST(FieldsFollowObjectTest)
#include "FieldsFollowObjectTest.moc"
