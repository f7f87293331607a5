// A user's session in the program's main window, from start to export, with the mouse and the
// keyboard only: a rectangle dragged on the canvas, a text typed in the Text tab, Blinds from the
// Effect menu added to the animation, the project saved, a new banner, the project reopened from
// the recent files, and the animation exported as a GIF. The run leaves, per window system, a
// picture of every tab and the saved project in the build folder: the pictures for a person to
// look at, the project for the check that every window system saves the same bytes.
#include "shell/ShellTestSupport.h"

#include "animation/effects/TransitionEffect.h"
#include "animation/ui/EffectsFrameWnd.h"
#include "animation/ui/EffectsOptionsDlgBar.h"
#include "animation/ui/EffectsRenderView.h"
#include "animation/ui/PreviewImageFrameWnd.h"
#include "common/PlayGif.h"
#include "common/QtTestRegistry.h"
#include "model/commands/TextCmds.h"
#include "model/element/ElementBase.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/outline/PathGear.h"
#include "model/text/TextContent.h"
#include "platform/Hooks.h"
#include "properties/EditPropertiesBar.h"
#include "properties/EditTextDlgBar.h"
#include "properties/QtRichEdit.h"
#include "shell/EditBannerFrameWnd.h"
#include "shell/EditBannerView.h"
#include "shell/ListedButtons.h"
#include "shell/PaintToolsToolbar.h"
#include "shell/VantoraView.h"
#include "widgets/CommandIds.h"
#include "widgets/FileChooser.h"

#include <QAbstractSpinBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

namespace {

constexpr int kBannerWidth = 160;
constexpr int kBannerHeight = 40;
constexpr UINT kRectangleTool = ID_SHAPE_FIRST; // the rectangle is the first preset shape
constexpr UINT kBlinds = 32877;

QAction* FindByText(const QList<QAction*>& actions, const QString& text) {
    for (QAction* action : actions)
        if (action->text() == text)
            return action;
    return nullptr;
}

// Opens the menu bar's menu and its submenus by their titles with the mouse, then clicks the
// item.
void ChooseFromMenu(QMenuBar* bar, const QStringList& titles, QAction* item) {
    QWidget* opener = bar;
    QMenu* menu = nullptr;
    for (const QString& title : titles) {
        QAction* entry = FindByText(menu ? menu->actions() : bar->actions(), title);
        QVERIFY2(entry && entry->menu(), qPrintable(title));
        const QRect where = menu ? menu->actionGeometry(entry) : bar->actionGeometry(entry);
        QTest::mouseClick(opener, Qt::LeftButton, {}, where.center());
        menu = entry->menu();
        QTRY_VERIFY2(menu->isVisible(), qPrintable(title));
        opener = menu;
    }
    QVERIFY2(menu->actions().contains(item), qPrintable(item->text()));
    QVERIFY2(item->isVisible() && item->isEnabled(), qPrintable(item->text()));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(!menu->isVisible());
}

// A drag on the editing view from one banner point to another, as the window system reports it.
void DragOnCanvas(CEditBannerView* view, QPoint from, QPoint to) {
    auto client = [view](QPoint p) {
        const SViewPoint v = view->DocToView(POINT{p.x(), p.y()});
        return QPoint(int(v.x), int(v.y)) - view->GetScrollPosition();
    };
    QWidget* viewport = view->viewport();
    const QPoint start = client(from), end = client(to);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    for (int i = 1; i <= 4; ++i) {
        const QPoint at = start + (end - start) * i / 4;
        QMouseEvent move(QEvent::MouseMove, QPointF(at), viewport->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
}

QString PixelsDigest(const CDibObject& object) {
    if (!object.GetBits())
        return QStringLiteral("none");
    const qsizetype size = qsizetype(object.GetWidth()) * object.GetHeight() * 4;
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayView(object.GetBits(), size), QCryptographicHash::Md5)
            .toHex());
}

// The document as a list of lines: its size, then per frame the delay and per object its kind,
// outline, place, size, name, picture and text runs.
QStringList Describe(const CVantoraDoc& doc) {
    QStringList lines{QStringLiteral("banner %1 x %2").arg(doc.m_nWidth).arg(doc.m_nHeight)};
    for (int f = 0; f < doc.GetFrameCount(); ++f) {
        const CAnimFrame* frame = doc.GetFrame(f);
        lines << QStringLiteral("frame %1 delay %2").arg(f).arg(frame->m_wDelay);
        for (const CObjItem* item : frame->m_ObjList) {
            const CDibObject* object = item->GetObject();
            const CElementBase* content = object->GetContent();
            const CPathGear* outline = content ? content->GetPathGear() : nullptr;
            lines << QStringLiteral("  kind %1 outline %2 at %3,%4 size %5x%6 '%7' pixels %8")
                         .arg(object->m_nKind)
                         .arg(outline ? outline->GetType() : -1)
                         .arg(item->m_nX)
                         .arg(item->m_nY)
                         .arg(object->GetWidth())
                         .arg(object->GetHeight())
                         .arg(QString::fromStdString(object->m_strName))
                         .arg(PixelsDigest(*object));
            if (const CTextContent* text = TextOf(*item))
                for (const CTextRun& run : text->m_Runs)
                    lines << QStringLiteral("    run '%1' %2 %3 twips bold %4 italic %5 break %6")
                                 .arg(QString::fromStdU16String(std::u16string(run.GetTextView())))
                                 .arg(QString::fromStdString(run.m_strFaceName))
                                 .arg(run.m_nSize)
                                 .arg(run.m_bBold)
                                 .arg(run.m_bItalic)
                                 .arg(run.m_bLineBreak);
        }
    }
    return lines;
}

QList<int> Delays(const CVantoraDoc& doc) {
    QList<int> delays;
    for (int f = 0; f < doc.GetFrameCount(); ++f)
        delays << doc.GetFrame(f)->m_wDelay;
    return delays;
}

} // namespace

class EndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void aBannerFromTheFirstShapeToTheExportedGif() {
        const QString platform = QGuiApplication::platformName();
        const QString output = QStringLiteral(VANTORA_BINARY_DIR "/e2e-shots/") + platform;
        QVERIFY(QDir().mkpath(output));
        QFile::remove(output + QStringLiteral("/banner.vtb"));

        CTempSettings settings;
        {
            auto stored = CTempSettings::Open();
            stored->setValue("Default/NewBannerWidth", kBannerWidth);
            stored->setValue("Default/NewBannerHeight", kBannerHeight);
        }
        QTemporaryDir folder;
        const QString project = folder.filePath(QStringLiteral("banner.vtb"));
        const QString gif = folder.filePath(QStringLiteral("banner.gif"));

        CShellSession session;
        QVERIFY(session.Started());
        SFileAnswers files;
        SMessageLog messages;
        CMainFrame* window = session.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        CCommandRouter& router = session.Router();
        CVantoraView* tabs = window->GetMainView();
        CEditBannerFrameWnd* compose = tabs->GetComposeFrame();
        CEditBannerView* view = compose->GetEditView();
        CPaintToolsToolbar* tools = compose->GetPaintToolsToolbar();
        QCOMPARE(session.Doc()->m_nWidth, kBannerWidth);

        // A rectangle: the shape picker's own part, then a drag across the canvas.
        QTest::mouseClick(tools->GetPicker(2), Qt::LeftButton, {}, QPoint(6, 6));
        QVERIFY(router.Action(kRectangleTool)->isChecked());
        DragOnCanvas(view, QPoint(10, 6), QPoint(70, 34));
        CAnimFrame* frame = view->GetCurrentFrame();
        QCOMPARE(frame->m_ObjList.GetCount(), 1);
        CObjItem* box = frame->m_ObjList.GetHead();
        QCOMPARE(box->GetObject()->GetContent()->GetPathGear()->GetType(), 0);
        QTRY_VERIFY(router.Action(ID_SELECT_TOOL)->isChecked());

        // A text object, its word typed over in the Text tab.
        auto* textTool = qobject_cast<QToolButton*>(tools->GetButton(5));
        QVERIFY(textTool);
        QTest::mouseClick(textTool, Qt::LeftButton);
        QCOMPARE(frame->m_ObjList.GetCount(), 2);
        CObjItem* text = frame->m_ObjList.GetTail();
        CEditPropertiesBar* properties = window->GetPropertiesBar();
        QCOMPARE(properties->GetActiveTab(), 1);
        CQtRichEdit* edit = properties->GetTextBar()->GetRichEdit();
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("Sale"));
        QCOMPARE(QString::fromStdU16String(std::u16string(TextOf(*text)->m_Runs[0].GetTextView())),
                 QStringLiteral("Sale"));
        QCOMPARE(session.Doc()->m_UndoManager.GetUndoMenuState().text,
                 std::string("Undo Modify Text"));

        // Effect > Wipe > Blinds, two steps, added to the animation from the Effects tab.
        ChooseFromMenu(window->menuBar(), {QStringLiteral("Effe&ct"), QStringLiteral("&Wipe")},
                       router.Action(kBlinds));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(tabs->currentIndex(), 1);
        CEffectsFrameWnd* effects = tabs->GetEffectsFrame();
        QCOMPARE(effects->GetRenderView()->GetEffect()->GetName(), std::string("Blinds"));
        auto* count = qobject_cast<QAbstractSpinBox*>(effects->GetDlgBar()->GetDlgItem(1068));
        QVERIFY(count);
        QTest::mouseClick(count, Qt::LeftButton, {}, QPoint(8, count->height() / 2));
        QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(count, QStringLiteral("2"));
        QTest::keyClick(count, Qt::Key_Return);
        QCOMPARE(session.App().m_nGeneratedFramesCount, 2);
        auto* add = qobject_cast<QPushButton*>(effects->GetDlgBar()->GetDlgItem(1067));
        QVERIFY(add);
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(session.Doc()->GetFrameCount(), 3);
        const QStringList made = Describe(*session.Doc());

        // Save As, a new banner, and the project again from the recent files.
        files.answers.push_back(project);
        QMenuBar* menus = window->menuBar();
        ChooseFromMenu(menus, {QStringLiteral("&File")}, router.Action(ID_FILE_SAVE_AS));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFile::exists(project));
        QVERIFY(!session.Doc()->IsModified());
        ChooseFromMenu(menus, {QStringLiteral("&File")}, router.Action(ID_FILE_NEW));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(session.Doc()->GetFrameCount(), 1);
        QVERIFY(session.Doc()->GetFrame(0)->m_ObjList.IsEmpty());
        ChooseFromMenu(menus, {QStringLiteral("&File")}, router.Action(ID_FILE_MRU_FILE1));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Describe(*session.Doc()), made);
        QCOMPARE(files.requests.size(), size_t(1));

        // File > Export > GIF File: the whole animation at the banner's size.
        files.answers.push_back(gif);
        ChooseFromMenu(menus, {QStringLiteral("&File"), QStringLiteral("&Export")},
                       router.Action(ID_EXPORT_GIF));
        if (QTest::currentTestFailed())
            return;
        PlayedGif written;
        QVERIFY(PlayGif(QFile::encodeName(gif).toStdString(), written));
        QCOMPARE(written.width, kBannerWidth);
        QCOMPARE(written.height, kBannerHeight);
        const std::vector<int> delays = GifDelays(written);
        QCOMPARE(QList<int>(delays.begin(), delays.end()), Delays(*session.Doc()));
        QVERIFY2(messages.texts.empty(), messages.texts.empty() ? "" : messages.texts[0].c_str());

        // What a person looks at, and the bytes every window system must save alike.
        for (int tab = 0; tab < tabs->count(); ++tab) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                              tabs->tabBar()->tabRect(tab).center());
            QCOMPARE(tabs->currentIndex(), tab);
            if (tab == 2)
                QTRY_VERIFY(!tabs->GetPreviewFrame()->IsPreviewUpdatePending());
            QTest::qWait(50);
            QVERIFY(window->grab().save(output + QStringLiteral("/tab-%1.png").arg(tab)));
        }
        QVERIFY(QFile::copy(project, output + QStringLiteral("/banner.vtb")));
    }
};

VANTORA_QTEST(EndToEndTest)
#include "EndToEndTest.moc"
