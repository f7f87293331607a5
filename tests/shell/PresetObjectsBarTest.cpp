// The Preset Objects bar: its pages, the buttons of the current page only, and the commands the
// buttons issue.
#include "GalleryTestSupport.h"

#include "common/FullDisk.h"
#include "common/QtTestRegistry.h"
#include "model/app/VantoraApp.h"
#include "shell/ObjectsOutlookPanes.h"
#include "shell/PresetedObjectsBar.h"
#include "widgets/CommandRouter.h"

#include <QAction>
#include <QScrollBar>
#include <QTest>
#include <QToolBox>
#include <QToolButton>

using namespace gallerytest;

namespace {

// Lists the command ids in button order, so a test can check order, ends and gaps at once. An
// empty page gives an empty vector, on which front() and back() must not be called.
std::vector<UINT> Commands(const CBaseObjectsOutlookPane* page) {
    std::vector<UINT> commands;
    for (int i = 0; i < page->GetCount(); ++i)
        commands.push_back(page->GetCommand(i));
    return commands;
}

struct SBar {
    // The gradient presets are built before the bar is made, so they exist by the time it loads
    // any buttons. The bar is created with the window as its parent, which deletes it; the pointer
    // here does not own it.
    SBar() : router(&window) {
        app.BuildGradientPresets();
        bar = new CPresetedObjectsBar(&window);
        bar->RegisterCommands(router);
        window.resize(220, 500);
        bar->resize(220, 500);
        window.show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window);
    }
    CVantoraApp app;
    CTestLibrary library;
    // Declared before the router, which is given its address, and so destroyed after it.
    QWidget window;
    CCommandRouter router;
    CPresetedObjectsBar* bar;
};

} // namespace

// Page 0 is loaded as soon as the bar exists, and activating another page empties the one before.
// Tests switch pages through the tool box, as a user would, or by calling OnActivatePage directly.
class PresetObjectsBarTest : public QObject {
    Q_OBJECT
private slots:
    void pagesInOrderWithOnlyTextsFilled() {
        SBar b;
        QToolBox* box = b.bar->GetToolBox();
        QCOMPARE(b.bar->windowTitle(), QStringLiteral("Preset Objects"));
        QCOMPARE(b.bar->objectName(), QStringLiteral("1095"));
        QCOMPARE(box->count(), 4);
        QCOMPARE(box->itemText(0), QStringLiteral("Texts"));
        QCOMPARE(box->itemText(1), QStringLiteral("Buttons"));
        QCOMPARE(box->itemText(2), QStringLiteral("Background1 (468 X 60) "));
        QCOMPARE(box->itemText(3), QStringLiteral("Background2 (468 X 60) "));
        QCOMPARE(b.bar->GetLoadedPage(), 0);
        CBaseObjectsOutlookPane* texts = b.bar->GetPage(0);
        QCOMPARE(Commands(texts),
                 (std::vector<UINT>{41002, 41003, 41004, 41005, 41006, 41007, 41008, 41009}));
        QCOMPARE(texts->GetButton(0)->iconSize(), QSize(140, 60));
        QCOMPARE(texts->GetButton(0)->toolTip(),
                 QStringLiteral("Click it to add this text to your editing frame image"));
        for (int page = 1; page < 4; ++page)
            QCOMPARE(b.bar->GetPage(page)->GetCount(), 0);
    }

    // Checks the width from both sides: wide enough that pages 0 and 2 need no horizontal scroll
    // bar, yet with less than 20 pixels to spare on page 2, which has the wider thumbnails, 156
    // pixels against 140.
    void itsPreferredWidthShowsEveryThumbnailWhole() {
        SBar b;
        b.bar->resize(b.bar->GetPreferredWidth(), 500);
        for (int page : {0, 2}) {
            ClickPageButton(b.bar->GetToolBox(), page);
            // An empty page would have no scroll bar either, so the buttons must be there before
            // the next check means anything.
            QTRY_VERIFY(b.bar->GetPage(page)->GetCount() > 0);
            QVERIFY(!b.bar->GetPage(page)->horizontalScrollBar()->isVisible());
        }
        b.bar->resize(b.bar->GetPreferredWidth() - 20, 500);
        QTRY_VERIFY(b.bar->GetPage(2)->horizontalScrollBar()->isVisible());
    }

    void activatingAPageSwapsTheLoadedButtons() {
        SBar b;
        QToolBox* box = b.bar->GetToolBox();
        ClickPageButton(box, 1);
        QCOMPARE(box->currentIndex(), 1);
        QCOMPARE(b.bar->GetLoadedPage(), 1);
        QCOMPARE(b.bar->GetPage(0)->GetCount(), 0);
        CBaseObjectsOutlookPane* buttons = b.bar->GetPage(1);
        QCOMPARE(Commands(buttons).front(), UINT(42002));
        QCOMPARE(buttons->GetCount(), 8);
        QCOMPARE(buttons->GetButton(3)->toolTip(),
                 QStringLiteral("Click it to add this button to your editing frame image"));
        // The loaded page again changes nothing.
        QToolButton* first = buttons->GetButton(0);
        b.bar->OnActivatePage(1);
        QCOMPARE(buttons->GetButton(0), first);

        ClickPageButton(box, 2);
        QCOMPARE(buttons->GetCount(), 0);
        const std::vector<UINT> sheet0 = Commands(b.bar->GetPage(2));
        // 42204 to 42249 spans 46 ids, but there are 45 buttons: 42052 + 195 = 42247 is skipped.
        // Code that derives an id from a button's position would be off by one after the gap.
        QCOMPARE(int(sheet0.size()), 45);
        QCOMPARE(sheet0.front(), UINT(42204));
        QCOMPARE(sheet0.back(), UINT(42249));
        QVERIFY(std::find(sheet0.begin(), sheet0.end(), UINT(42052 + 195)) == sheet0.end());
        // A third of the 468 x 60 named in the page title.
        QCOMPARE(b.bar->GetPage(2)->GetButton(0)->iconSize(), QSize(156, 20));
        QCOMPARE(b.bar->GetPage(2)->GetButton(0)->toolTip(),
                 QStringLiteral("Click it to fill the background with this image"));

        ClickPageButton(box, 3);
        const std::vector<UINT> sheet1 = Commands(b.bar->GetPage(3));
        // No gap on this sheet: 43356 to 43406 is exactly 51 ids.
        QCOMPARE(int(sheet1.size()), 51);
        QCOMPARE(sheet1.front(), UINT(43356));
        QCOMPARE(sheet1.back(), UINT(43406));
        QCOMPARE(b.bar->GetPage(2)->GetCount(), 0);
    }

    void aClickIssuesItsCommand() {
        SBar b;
        std::vector<UINT> issued;
        // Handles the texts' commands by recording their ids. Buttons count from 0, so button 2
        // issues 41002 + 2 = 41004.
        b.router.AddRange(41002, 41009, [&issued](UINT id) { issued.push_back(id); });
        QTest::mouseClick(b.bar->GetPage(0)->GetButton(2), Qt::LeftButton);
        QCOMPARE(issued, std::vector<UINT>{41004});
    }

    void aCommandWithAKeyShowsItAfterTheTooltip() {
        SBar b;
        // Set while page 1 is still empty, so its buttons are made with the key already assigned.
        // 42003 is the second button, as the page starts at 42002.
        b.router.Action(42003)->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
        b.bar->OnActivatePage(1);
        QCOMPARE(
            b.bar->GetPage(1)->GetButton(1)->toolTip(),
            QStringLiteral("Click it to add this button to your editing frame image (%1)")
                .arg(QKeySequence(QStringLiteral("Ctrl+B")).toString(QKeySequence::NativeText)));
        // A command without a key keeps the plain text, with no empty brackets after it.
        QCOMPARE(b.bar->GetPage(1)->GetButton(0)->toolTip(),
                 QStringLiteral("Click it to add this button to your editing frame image"));
    }

    void missingBackgroundsAreLeftOut() {
        SBar b;
        std::vector<ResourceEntry> some;
        // Takes out three entries; 171 is then put back below with bytes that do not decode, which
        // gives one case of a damaged picture beside the missing ones.
        for (const ResourceEntry& e : CTestLibrary::Backgrounds())
            if (e.id != 160 && e.id != 171 && e.id != 360)
                some.push_back(e);
        some.push_back({"BIN_BACKGROUND", 171, {1, 2, 3}}); // not an image
        CTestLibrary library(some);
        CBakgndImgsOutlookPane sheet0(0), sheet1(1);
        // Sheet 0 loses 160 and 171, so 45 - 2 = 43 buttons remain. Sheet 1 loses 360 and keeps 51
        // - 1 = 50, yet reports success. A missing entry is thus passed over quietly, while a
        // damaged one makes LoadButtons return false, though the other buttons are still loaded.
        QVERIFY(!sheet0.LoadButtons());
        QCOMPARE(sheet0.GetCount(), 43);
        QVERIFY(sheet1.LoadButtons());
        QCOMPARE(sheet1.GetCount(), 50);
    }

    // The presets' pictures come from the program's data: without a usable temporary folder the
    // thumbnails of texts and buttons are what they are with one.
    void presetThumbnailsNeedNoTemporaryFolder() {
        CVantoraApp app;
        app.BuildGradientPresets();
        const CProgramLibrary library;
        QVERIFY(library.Installed());
        // Renders each icon at the size its button shows, so the comparison is made on pixels and
        // not on icon objects.
        const auto thumbnails = [](const CBaseObjectsOutlookPane& pane) {
            std::vector<QImage> images;
            for (int i = 0; i < pane.GetCount(); ++i) {
                const QToolButton* button = pane.GetButton(i);
                images.push_back(button->icon().pixmap(button->iconSize()).toImage());
            }
            return images;
        };
        CObjsOutlookPane texts;
        CButtonsOutlookPane buttons;
        QVERIFY(texts.LoadButtons() && buttons.LoadButtons());
        const std::vector<QImage> textImages = thumbnails(texts),
                                  buttonImages = thumbnails(buttons);
        // Without the counts, two empty lists would compare equal and the test would prove
        // nothing.
        QCOMPARE(int(textImages.size()), 8);
        QCOMPARE(int(buttonImages.size()), 8);
        // Cleared so that the second round of pictures comes from a new load and not from the
        // buttons already there.
        texts.RemoveAllButtons();
        buttons.RemoveAllButtons();
        // Made after the reference pictures were taken and in force until the end of the test, so
        // the second load runs entirely without a usable temporary folder.
        CUnusableTempFolder unusable;
        QVERIFY(unusable.IsSet());
        QVERIFY(texts.LoadButtons() && buttons.LoadButtons());
        QVERIFY(thumbnails(texts) == textImages);
        QVERIFY(thumbnails(buttons) == buttonImages);
    }
};

VANTORA_QTEST(PresetObjectsBarTest)
#include "PresetObjectsBarTest.moc"
