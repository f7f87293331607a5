// The compose window and its paint toolbar: button order and look, the pickers' items and
// commands, their popups, the colour buttons, and the picker pictures.
#include "ShellTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/gallery/PickerItems.h"
#include "platform/PrivateFontScope.h"
#include "platform/TestFontBuilder.h"
#include "qel/controls/ColorPopup.h"
#include "qel/controls/XColorButton.h"
#include "shell/EditBannerFrameWnd.h"
#include "shell/EditBannerView.h"
#include "shell/ListedButtons.h"
#include "shell/PaintToolsToolbar.h"
#include "shell/PickerPopups.h"
#include "shell/VantoraView.h"
#include "widgets/CommandIds.h"
#include "widgets/GalleryStrips.h"

#include <QMenu>
#include <QTabBar>

namespace {

// A shapes picker that counts its renders and remembers the last background.
class CCountingPicker : public CShapesListedButton {
public:
    DibPtr RenderItemImage(int width, int height, COLORREF background) const override {
        ++renders;
        lastBackground = background;
        return CShapesListedButton::RenderItemImage(width, height, background);
    }
    mutable int renders = 0;
    mutable COLORREF lastBackground = 0;
};

// A compose window on its own with its commands (the editing view's tools) on a router.
struct SCompose {
    // The router takes the window's address, so the window must be declared before it. Commands
    // are registered before the window is shown.
    SCompose() : router(&window) {
        frame = new CEditBannerFrameWnd(&window);
        frame->RegisterCommands(router);
        window.resize(500, 400);
        frame->resize(500, 400);
        window.show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window);
    }
    CPaintToolsToolbar* Bar() const { return frame->GetPaintToolsToolbar(); }
    CShapesListedButton* Picker(int index) const { return Bar()->GetPicker(index); }
    // Opens the picker's popup and runs `inside` while it is open (the popup runs its own loop).
    void WithPopup(CShapesListedButton* picker, std::function<void(CPickerPopup*)> inside) {
        // OpenPopup() does not return until the popup closes, so the work is queued first and the
        // zero timer fires inside the popup's own loop. A check that fails in `inside` leaves only
        // that function; the menu is still hidden afterwards.
        QTimer::singleShot(0, [picker, inside] {
            QVERIFY(picker->GetPopup());
            inside(picker->GetPopup());
            // A pick may have closed the menu already. If it is still open it must be hidden here,
            // or OpenPopup() would wait for ever.
            if (picker->menu()->isVisible())
                picker->menu()->hide();
        });
        picker->OpenPopup();
    }

    // Members are built in this order and destroyed in reverse: the application object comes
    // before any widget and goes last, and the router goes before the window it was given.
    CVantoraApp app;
    QWidget window;
    CCommandRouter router;
    CEditBannerFrameWnd* frame;
    // The view mode the last tool command chose.
    int Mode() const { return frame->GetEditView()->GetMode(); }
};

} // namespace

class ComposeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void toolbarHoldsTheButtonsInOrder() {
        SCompose c;
        QToolBar* bar = c.frame->GetPaintToolBar();
        QCOMPARE(bar->windowTitle(), QStringLiteral("Paint Toolbar"));
        QCOMPARE(bar->allowedAreas(), Qt::LeftToolBarArea);
        QCOMPARE(c.frame->toolBarArea(bar), Qt::LeftToolBarArea);
        // Each button's object name is its command id in decimal, so comparing names by position
        // checks the order. Positions 2, 3 and 6 are the pickers and 10 and 11 the colour buttons;
        // the tests below address them by these numbers.
        const UINT expected[12] = {32780, 32782, 32783, 32870, 32785, 32786,
                                   32848, 32787, 32788, 32789, 32871, 32872};
        for (int i = 0; i < 12; ++i) {
            QWidget* button = c.Bar()->GetButton(i);
            QCOMPARE(button->objectName(), QString::number(expected[i]));
            QCOMPARE(button->size(), QSize(28, 27));
        }
        QVERIFY(c.Bar()->GetPicker(2) && c.Bar()->GetPicker(3) && c.Bar()->GetPicker(6));
        QVERIFY(c.Bar()->GetColorButton(10) && c.Bar()->GetColorButton(11));
        QCOMPARE(c.Picker(2)->toolTip(), QStringLiteral("Add Shape"));
        QCOMPARE(c.Picker(3)->toolTip(), QStringLiteral("Add Symbol"));
        QCOMPARE(c.Picker(6)->toolTip(), QStringLiteral("Add Line or Curve"));
        // Plain buttons run the router's commands.
        auto* zoomIn = qobject_cast<QToolButton*>(c.Bar()->GetButton(7));
        QCOMPARE(zoomIn->defaultAction(), c.router.Action(ID_ZOOM_IN));
    }

    // Shapes are set by tool mode but kept by item: mode 21 is item 21 - 11 = 10, with command
    // 32852 + 10 = 32862. Symbols and curves keep the value itself. The two symbol sets have
    // different offsets to the command: 1064 + 45271 = 46335, but 2100 + 45247 = 47347.
    void settersSetItemAndCommand_data() {
        QTest::addColumn<int>("picker");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("command");
        QTest::newRow("star (mode 21)") << 2 << 21 << 10 << 32862;
        QTest::newRow("rectangle (mode 11)") << 2 << 11 << 0 << 32852;
        QTest::newRow("symbol 1064") << 3 << 1064 << 1064 << 46335;
        QTest::newRow("symbol 2100") << 3 << 2100 << 2100 << 47347;
        QTest::newRow("cubic Bezier") << 6 << 902 << 902 << 32850;
    }
    void settersSetItemAndCommand() {
        QFETCH(int, picker);
        QFETCH(int, value);
        SCompose c;
        switch (picker) {
        case 2:
            c.frame->SetShapeItem(value);
            break;
        case 3:
            c.frame->SetSymbolItem(value);
            break;
        default:
            c.frame->SetCurveItem(value);
            break;
        }
        QTEST(c.Picker(picker)->GetItem(), "item");
        QTEST(int(c.Picker(picker)->GetCommand()), "command");
        QCOMPARE(c.Picker(2)->toolTip(), QStringLiteral("Add Shape"));
    }

    void pickingTheStarIssuesItsCommandAndKeepsIt() {
        SCompose c;
        CShapesListedButton* shapes = c.Picker(2);
        c.WithPopup(shapes, [](CPickerPopup* popup) {
            CLocalPopupMenuBar* bar = popup->GetMenuBar();
            QCOMPARE(bar->GetColumns(), 6);
            QCOMPARE(bar->GetRows(), 3);
            QCOMPARE(bar->size(), QSize(6 * 29 + 8, 3 * 28 + 8));
            QVERIFY(PopupShapeStrip().HasImage());
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ItemRect(10).center());
        });
        QCOMPARE(c.Mode(), 21); // the star tool
        QCOMPARE(shapes->GetItem(), 10);
        QCOMPARE(shapes->GetCommand(), UINT(32862));
        // The strip was loaded while the popup was open and is let go some time after closing, so
        // the check runs the event loop until then.
        QTRY_VERIFY(!PopupShapeStrip().HasImage());
        // Pressing the button again chooses the star once more.
        QVERIFY(c.router.Execute(ID_SELECT_TOOL));
        // Mode 0 first, so that the star mode below can only come from the press on the button.
        QCOMPARE(c.Mode(), 0);
        // A click here issues the kept command instead of opening the popup, which would block the
        // test.
        QTest::mouseClick(shapes, Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(c.Mode(), 21);
    }

    // A curves picker made alone has item 0, for which there is nothing to draw and rendering
    // returns null. The one in the toolbar has been set to 900, the first curve item.
    void curvePickerHasNoPictureBeforeItsSetUp() {
        CVantoraApp app;
        CCurvesListedButton fresh;
        QCOMPARE(fresh.GetItem(), 0);
        QVERIFY(!fresh.RenderItemImage(24, 18, 0xC0C0C0));
        SCompose c;
        QCOMPARE(c.Picker(6)->GetItem(), 900);
        QVERIFY(c.Picker(6)->RenderItemImage(24, 18, 0xC0C0C0));
        c.WithPopup(c.Picker(6), [](CPickerPopup* popup) {
            CLocalPopupMenuBar* bar = popup->GetMenuBar();
            QCOMPARE(bar->GetColumns(), 3);
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ItemRect(1).center());
        });
        QCOMPARE(c.Mode(), 9); // the quadratic Bezier tool
        QCOMPARE(c.Picker(6)->GetItem(), 901);
    }

    // Repaints show the kept picture; another item or background renders it once more.
    void pickerPicturesAreKeptBetweenPaints() {
        CVantoraApp app;
        CCountingPicker picker;
        picker.resize(40, 30);
        // grab() paints the widget without showing it, so each call is one repaint. This first one
        // renders; the next two must use the kept picture.
        const QImage first = picker.grab().toImage();
        picker.grab();
        picker.grab();
        QCOMPARE(picker.renders, 1);
        // Size and background stay the same, so the second render is due to the item alone. The
        // grab in the comparison makes it, and the one after adds none.
        picker.SetItem(10, ShapeCommand(10));
        QVERIFY(picker.grab().toImage() != first);
        picker.grab();
        QCOMPARE(picker.renders, 2);
        QPalette palette = picker.palette();
        palette.setColor(QPalette::Button, Qt::red);
        picker.setPalette(palette);
        picker.grab();
        picker.grab();
        QCOMPARE(picker.renders, 3);
        QCOMPARE(picker.lastBackground, RGB(255, 0, 0));
    }

    void symbolPopupPagesAndPicks() {
        // Test fonts under the two names make the symbols independent of what the machine has
        // installed. They are declared first, so they outlive the font slots, which are emptied at
        // the end.
        CPrivateFontScope web{testfont::SymbolFont("Webdings")};
        CPrivateFontScope wing{testfont::SymbolFont("Wingdings")};
        AppSymbolFonts() = CreateSymbolFonts([](const char*) { return true; });
        {
            // The inner block destroys the pickers and their popups before the font slots are
            // emptied below.
            SCompose c;
            QCOMPARE(c.Picker(3)->GetItem(), 1064);
            c.WithPopup(c.Picker(3), [](CPickerPopup* popup) {
                QTabWidget* tabs = popup->GetSymbolTabs();
                QCOMPARE(tabs->tabText(0), QStringLiteral("Symbols1"));
                QCOMPARE(tabs->tabText(1), QStringLiteral("Symbols2"));
                QCOMPARE(tabs->currentIndex(), 0);
                // Codes are 1023 plus the character: 1056 is 1023 + 33 and 1278 is 1023 + 255.
                // These 223 codes take 14 rows of 16 with one place over.
                QCOMPARE(popup->GetMenuBar(0)->GetItems().front().code, 1056);
                QCOMPARE(popup->GetMenuBar(0)->GetItems().back().code, 1278);
                QCOMPARE(popup->GetMenuBar(0)->GetColumns(), 16);
                QCOMPARE(popup->GetMenuBar(0)->GetRows(), 14);
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                  tabs->tabBar()->tabRect(1).center());
                QCOMPARE(tabs->currentIndex(), 1);
                CLocalPopupMenuBar* page2 = popup->GetMenuBar(1);
                // The second page starts at 2047 + 33 = 2080, so cell 20 is symbol 2100.
                QTest::mouseClick(page2, Qt::LeftButton, {}, page2->ItemRect(20).center());
            });
            // The tool mode is the command less 45281: symbol 2100 has command 47347 and so mode
            // 2066.
            QCOMPARE(c.Mode(), 47347 - 45281);
            QCOMPARE(c.Picker(3)->GetItem(), 2100);
            QVERIFY2(PickerSymbolStrip(1).HasImage(), "symbol strips are kept");
        }
        // The slots are reached from anywhere in the program, so they go back to empty for later
        // tests while the private fonts still exist.
        AppSymbolFonts() = SymbolFontSlots();
    }

    void pickedColourIssuesItsCommand() {
        SCompose c;
        QCOMPARE(c.frame->GetFillColor(), c.app.m_crFillColor);
        QCOMPARE(c.frame->GetStrokeColor(), c.app.m_crStrokeColor);
        for (int index : {10, 11}) {
            CXColorButton* button = c.Bar()->GetColorButton(index);
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            // Unlike a picker's OpenPopup(), the click returns with the popup open, so the test
            // can go on and pick from it directly.
            auto* popup = qobject_cast<CColorPopup*>(button->PalettePopup());
            QVERIFY(popup);
            QVERIFY(!popup->OtherRect().isEmpty());
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->CellRect(9).center());
        }
        // The picks reached the view, which takes the colours for new objects.
        QCOMPARE(c.frame->GetFillColor(), CColorPopup::CellColor(9));
        QCOMPARE(c.app.m_crFillColor, CColorPopup::CellColor(9));
        QCOMPARE(c.app.m_crStrokeColor, CColorPopup::CellColor(9));
    }

    void insideTheMainWindow() {
        CTempSettings settings;
        CShellSession session;
        QVERIFY(session.Started());
        CVantoraView* tabs = session.Frame()->GetMainView();
        CEditBannerFrameWnd* compose = tabs->GetComposeFrame();
        QVERIFY(compose);
        QCOMPARE(session.Doc()->GetEditView(), static_cast<IEditView*>(compose->GetEditView()));
        // The View menu's toggle hides and shows the toolbar.
        QVERIFY(session.Router().Execute(ID_VIEW_PAINT_TOOLBAR));
        // isHidden() tells the toolbar's own state, while isVisible() would also depend on its
        // parents being shown.
        QVERIFY(compose->GetPaintToolBar()->isHidden());
        QVERIFY(session.Router().Execute(ID_VIEW_PAINT_TOOLBAR));
        QVERIFY(!compose->GetPaintToolBar()->isHidden());

        // Switching the symbol pages stays inside the popup.
        CShapesListedButton* symbols = compose->GetPaintToolsToolbar()->GetPicker(3);
        // The same order as in WithPopup(): queue the clicks first, then open, since opening
        // blocks until the lambda hides the menu.
        QTimer::singleShot(0, [symbols] {
            QTabWidget* pages = symbols->GetPopup()->GetSymbolTabs();
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                              pages->tabBar()->tabRect(1).center());
            QCOMPARE(pages->currentIndex(), 1);
            symbols->menu()->hide();
        });
        symbols->OpenPopup();
        // The main view has tabs of its own, so a page change in the popup must not reach its
        // index or the application's stored tab.
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(session.App().m_nMainTabMode, 0);
    }
};

VANTORA_QTEST(ComposeWindowTest)
#include "ComposeWindowTest.moc"
