// The background image combo and its drop list, the hover button and the check buttons.
#include "GalleryTestSupport.h"

#include "common/QtTestRegistry.h"
#include "platform/TempFolder.h"
#include "widgets/BitmapCheckButton.h"
#include "widgets/HoverButton.h"
#include "widgets/IconCheckButton.h"
#include "widgets/ImageComboBox.h"
#include "widgets/ImageListBox.h"

#include <QDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cstring>

using namespace gallerytest;

namespace {

// Drives the image combo, its drop list and the hover and check buttons with synthetic events. The
// combo tests first install a library of small one-colour pictures, because the combo and its list
// take their images from it. SComboPage then shows the combo on a page that records messages. A
// click on a row changes the combo at once, while WM_IMAGE_ITEM_PICKED reaches the page later from
// the event loop; so the tests check the combo straight after the click and wait for the message.
// SameDib compares size and bytes of two DIBs and is false when either is null.
bool SameDib(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b) {
    return a && b && GetDibTotalSize(a) == GetDibTotalSize(b) &&
           std::memcmp(a, b, GetDibTotalSize(a)) == 0;
}

// Counts only files directly in the folder; subfolders are neither counted nor entered.
int FilesIn(const QString& folder) {
    return int(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot).size());
}

// A page that holds a combo of the first background sheet showing image 152.
struct SComboPage {
    SComboPage() {
        auto* layout = new QVBoxLayout(&page);
        combo = new CImageComboBox(&page);
        // The resource type goes first, because an image id names a picture only within its type.
        combo->SetResourceType("BIN_BACKGROUND");
        combo->SetCurImageId(152);
        layout->addWidget(combo);
        page.resize(240, 120);
        page.show();
        // Clicks and list positions need a window that is really shown. The result is dropped
        // because a constructor cannot end the test; the tests' own checks would fail instead.
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&page);
    }
    // Call this for each opening and use the pointer it returns: a list is deleted after it
    // closes, so an earlier pointer must not be kept.
    CImageListBox* OpenList() {
        QTest::mouseClick(combo, Qt::LeftButton);
        return combo->GetDropList();
    }
    void ClickRow(CImageListBox* list, int row) {
        // Scrolling comes first, since the row's rectangle is in viewport coordinates and a row
        // outside the view could not be hit.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    CRecordingTarget page;
    // The combo is a child of the page, which deletes it.
    CImageComboBox* combo;
};

} // namespace

class ImageComboTest : public QObject {
    Q_OBJECT
private slots:
    void comboShowsItsImageAndTheListEveryImage() {
        CTestLibrary library;
        SComboPage p;
        QVERIFY(p.combo->GetImage());
        QCOMPARE(p.combo->GetCurImageId(), 152);
        // The picture's size is the item's text: 152 % 50 + 20 = 22 wide and 6 high.
        QCOMPARE(p.combo->itemText(0), QStringLiteral("22 x 6"));
        QCOMPARE(p.combo->sizeHint().height() - 6, p.combo->ItemHeight());

        CImageListBox* list = p.OpenList();
        QVERIFY(list && list->isVisible());
        const std::vector<int> ids = list->GetIds();
        // 152 to 197 would be 46 numbers; the sheet has no 195, which leaves 45.
        QCOMPARE(int(ids.size()), 45);
        QCOMPARE(ids.front(), 152);
        QCOMPARE(ids.back(), 197);
        QVERIFY(std::find(ids.begin(), ids.end(), 195) == ids.end());
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(list->item(44)->text(), QStringLiteral("%1 x 6").arg(197 % 50 + 20));
        QCOMPARE(list->visualItemRect(list->item(0)).height(), p.combo->ItemHeight());
        // Depending on the room on the screen the list opens below or above the combo, but it must
        // never cover it.
        QVERIFY(list->geometry().top() >=
                    p.combo->mapToGlobal(QPoint(0, 0)).y() + p.combo->height() ||
                list->geometry().bottom() < p.combo->mapToGlobal(QPoint(0, 0)).y());
    }

    void pickDeliversAnEqualCopyToTheOwner() {
        CTestLibrary library;
        SComboPage p;
        CImageListBox* list = p.OpenList();
        QVERIFY(list);
        // The QPointer turns null when the list is deleted, which happens some time after the
        // click.
        QPointer<CImageListBox> watch(list);
        p.ClickRow(list, 3);
        QVERIFY2(p.page.m_Received.empty(), "posted, not sent");
        // The rows follow the ids from 152, so row 3 is 155. The combo already shows it, although
        // the message has not arrived yet.
        QCOMPARE(p.combo->GetCurImageId(), 155);
        QCOMPARE(p.combo->itemText(0), QStringLiteral("%1 x 6").arg(155 % 50 + 20));
        QTRY_VERIFY(!watch);
        QTRY_COMPARE(int(p.page.m_Received.size()), 1);
        const SReceived& got = p.page.m_Received.front();
        QCOMPARE(got.msg, WM_IMAGE_ITEM_PICKED);
        QCOMPARE(int(got.wParam), 155);
        QVERIFY(SameDib(got.image.get(), p.combo->GetImage()));
        // The bytes are equal but the address differs, so the owner gets a copy. The pointer is
        // only compared here: the DIB behind it lived just for the call.
        QVERIFY(reinterpret_cast<const BITMAPINFOHEADER*>(got.lParam) != p.combo->GetImage());

        // Picking the image shown already posts it again and changes nothing.
        const BITMAPINFOHEADER* shown = p.combo->GetImage();
        list = p.OpenList();
        QCOMPARE(list->currentRow(), 3);
        p.ClickRow(list, 3);
        QTRY_COMPARE(int(p.page.m_Received.size()), 2);
        // The same pointer as before shows that the image was not loaded again, so pointers from
        // GetImage survive a repeated pick.
        QCOMPARE(p.combo->GetImage(), shown);
        QCOMPARE(int(p.page.m_Received.back().wParam), 155);
    }

    void ownerGoneBeforeDeliveryGetsNothing() {
        CTestLibrary library;
        // Created on the heap because the test deletes it while a pick is still under way; the
        // combo goes with it.
        auto* owner = new CRecordingTarget;
        auto* combo = new CImageComboBox(owner);
        combo->SetResourceType("BIN_BACKGROUND2");
        combo->SetCurImageId(359);
        owner->show();
        QVERIFY(QTest::qWaitForWindowExposed(owner));
        QTest::mouseClick(combo, Qt::LeftButton);
        CImageListBox* list = combo->GetDropList();
        QVERIFY(list);
        QCOMPARE(list->count(), 51);
        list->Pick(0);
        // The posted pick owns its image: it is freed, not delivered, once the owner is gone.
        delete owner;
        // Lets the event loop run the posted pick after the owner is gone.
        QTest::qWait(20);
    }

    void pressOutsideClosesWithoutAChange() {
        CTestLibrary library;
        SComboPage p;
        CImageListBox* list = p.OpenList();
        QPointer<CImageListBox> watch(list);
        // The scroll bar belongs to the list, so a press on it is not a press outside.
        QTest::mouseClick(list->verticalScrollBar(), Qt::LeftButton);
        QVERIFY2(watch && watch->isVisible(), "the scroll bar keeps it open");
        // The event is sent to the list with a point beyond its top left corner, the way a popup
        // receives presses made outside it.
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(-20, -20));
        QTRY_VERIFY(!watch);
        QCOMPARE(p.combo->GetCurImageId(), 152);
        // The wait gives a posted message time to arrive; without it the empty check would prove
        // nothing.
        QTest::qWait(10);
        QVERIFY(p.page.m_Received.empty());
    }

    void doubleClickOpensOneList() {
        CTestLibrary library;
        SComboPage p;
        QTest::mouseDClick(p.combo, Qt::LeftButton);
        // The double click and this further click may open and close the list several times;
        // whatever the sequence, just one may be visible at the end.
        QTest::mouseClick(p.combo, Qt::LeftButton);
        int lists = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            lists += qobject_cast<CImageListBox*>(w) && w->isVisible();
        QCOMPARE(lists, 1);
    }

    void noFileIsWritten() {
        // The private folder may already hold files, so the test compares counts instead of
        // expecting none.
        const int privateBefore = FilesIn(QString::fromStdString(GetPrivateTempFolder()));
        // The shared temporary folder is one of the test's own: other processes write to /tmp
        // while the test runs.
        QTemporaryDir shared;
        QVERIFY(shared.isValid());
        // A null array means that the variable was not set, which is different from set but empty;
        // the restore below depends on it.
        const QByteArray oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", shared.path().toLocal8Bit());
        {
            CTestLibrary library;
            SComboPage p;
            p.ClickRow(p.OpenList(), 7);
        }
        // The environment is put back before the checks, because a failing QCOMPARE leaves the
        // function at once.
        if (oldTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTmp);
        QCOMPARE(FilesIn(QString::fromStdString(GetPrivateTempFolder())), privateBefore);
        QCOMPARE(FilesIn(shared.path()), 0);
    }

    void missingImagesAreLeftOut() {
        std::vector<ResourceEntry> some;
        for (const ResourceEntry& e : CTestLibrary::Backgrounds())
            if (e.id != 152 && e.id != 160)
                some.push_back(e);
        CTestLibrary library(some);
        SComboPage p;
        // Its first image is missing: the combo stays empty.
        QCOMPARE(p.combo->count(), 0);
        QVERIFY(!p.combo->GetImage());
        CImageListBox* list = p.OpenList();
        // 45 pictures less the two removed: the list skips missing ids rather than showing empty
        // rows.
        QCOMPARE(list->count(), 43);
        // An image that exists fills the empty combo, so a missing first image does not leave it
        // unusable.
        QVERIFY(p.combo->ShowImage(153));
        QCOMPARE(p.combo->count(), 1);
    }

    void dropListPlacement_data() {
        QTest::addColumn<QRect>("combo");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("placed");
        // Screen 0..999 high.
        QTest::newRow("fits below") << QRect(10, 100, 50, 20) << 300 << QRect(10, 120, 50, 300);
        // Below would end at 920 + 300 = 1220, past the screen; above, the list starts at 900 -
        // 300 = 600.
        QTest::newRow("above when it fits there")
            << QRect(10, 900, 50, 20) << 300 << QRect(10, 600, 50, 300);
        // A height of 900 fits on neither side, so the larger one wins: 700 pixels above against
        // 280 below.
        QTest::newRow("above when below falls shorter")
            << QRect(10, 700, 50, 20) << 900 << QRect(10, 0, 50, 700);
        // A close choice, 500 above against 480 below; the list is cut to the 500.
        QTest::newRow("above, cut to the room there")
            << QRect(10, 500, 50, 20) << 900 << QRect(10, 0, 50, 500);
        // Here below is larger, 1000 - 320 = 680 against 300 above.
        QTest::newRow("below, cut to the room there")
            << QRect(10, 300, 50, 20) << 900 << QRect(10, 320, 50, 680);
    }
    void dropListPlacement() {
        QFETCH(QRect, combo);
        QFETCH(int, height);
        QTEST(PlaceDropList(combo, QRect(0, 0, 1200, 1000), height), "placed");
    }

    void hoverButtonIsHotWhileTheMouseIsOver() {
        QWidget window;
        auto* button = new CHoverButton(&window);
        button->setGeometry(10, 10, 60, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        // The events are sent by hand, so the result does not depend on where the real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(15, 15));
        QApplication::sendEvent(button, &enter);
        QVERIFY(button->IsHot());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        QVERIFY(!button->IsHot());
        // Switching hover off also takes the hand cursor away, and a later enter event no longer
        // makes the button hot.
        button->EnableHover(false);
        QApplication::sendEvent(button, &enter);
        QVERIFY(!button->IsHot());
        QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
    }

    void bitmapCheckButtonChecksOnceAndReports() {
        CRecordingTarget owner;
        auto* button = new CBitmapCheckButton(&owner, 1284);
        button->setGeometry(0, 0, 40, 40);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->GetCheck());
        // The message is there right after the click, so it is sent directly, unlike the posted
        // pick of the combo. Its wParam is the number given to the constructor.
        QCOMPARE(int(owner.m_Received.size()), 1);
        QCOMPARE(owner.m_Received[0].msg, WM_CHECK_BUTTON_CLICKED);
        QCOMPARE(int(owner.m_Received[0].wParam), 1284);
        QTest::mouseClick(button, Qt::LeftButton);
        // A second click does not clear the check, so the button acts like one of a group of radio
        // buttons.
        QVERIFY(button->GetCheck());
        // A checked button ignores clicks.
        QCOMPARE(int(owner.m_Received.size()), 1);
    }

    void iconCheckButtonLeavesTheCheckToItsOwner() {
        CRecordingTarget owner;
        auto* button = new CIconCheckButton(&owner, 1285, 1);
        button->setGeometry(0, 0, 24, 23);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        // This button sends its owner no message; Qt's clicked signal is the only report, and the
        // owner has to call SetCheck.
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!button->GetCheck());
        QVERIFY(owner.m_Received.empty());

        // Checked and disabled: the light fill of a disabled button.
        button->SetCheck(TRUE);
        button->setEnabled(false);
        const QImage shot = button->grab().toImage();
        // Pixel (3, 3) lies inside the border, on the fill. A checked button is filled with
        // Midlight while disabled and with Light while enabled.
        QCOMPARE(shot.pixel(3, 3), button->palette().color(QPalette::Midlight).rgb());
        button->setEnabled(true);
        QCOMPARE(button->grab().toImage().pixel(3, 3),
                 button->palette().color(QPalette::Light).rgb());
    }
};

VANTORA_QTEST(ImageComboTest)
#include "ImageComboTest.moc"
