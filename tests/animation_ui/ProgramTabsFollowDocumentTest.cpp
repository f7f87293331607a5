// The Effects and Preview tabs inside the program while the document changes under them: another
// frame picked in the frames list, an image object added, or another document. What the tab
// shows, and what it builds or saves, comes from the document as it now is.
#include "shell/ShellTestSupport.h"

#include "AnimationUiTestSupport.h"
#include "EffectsTabSupport.h"
#include "animation/export/PreviewImage.h"
#include "animation/ui/AnimationViewBar.h"
#include "animation/ui/FramesListFrameWnd.h"
#include "animation/ui/FramesListView.h"
#include "animation/ui/PreviewImageDlgBar.h"
#include "animation/ui/PreviewImageFrameWnd.h"
#include "animation/ui/PreviewImageView.h"
#include "common/QtTestRegistry.h"
#include "model/base/RefPtr.h"
#include "platform/TempFolder.h"
#include "qel/controls/QelSliderEdit.h"
#include "qel/controls/XColorButton.h"
#include "widgets/CommandIds.h"
#include "widgets/DibImage.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Tab positions as ClickTab takes them and as the view's currentIndex() reports them.
enum { kComposeTabAt = 0, kEffectsTabAt = 1, kPreviewTabAt = 2 };

// A file that cannot be opened reads as an empty array, the same as an empty file. Two unreadable
// files would therefore compare equal, so a caller should check one side for content first.
QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A missing item, object or bitmap gives a null QImage. Null images compare equal to each other,
// so a comparison proves something only when one side is known to hold a picture.
QImage ItemImage(const CObjItem* item) {
    const CDibObject* object = item ? item->GetObject() : nullptr;
    return object && object->GetBitmap() ? ImageFromDib32(object->GetBitmap()) : QImage();
}

} // namespace

// QtTest runs all the tests on one object: init() starts a fresh program for each test and data
// row, while m_Dir and m_nSaves carry over. The tests drive the program by clicks, keys and
// commands, then compare the tabs' controls, players and files with the document as it stands at
// that moment.
class ProgramTabsFollowDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(m_Program.Start());
        QVERIFY(QTest::qWaitForWindowExposed(m_Program->Frame()));
        QVERIFY(m_Dir.isValid());
        // One flat colour at 60 by 30, written again to the same path before each test. The tests
        // that add an image object hand this path to the file dialog.
        QImage picture(60, 30, QImage::Format_RGB32);
        picture.fill(QColor(30, 200, 60));
        m_Picture = m_Dir.filePath(QStringLiteral("picture.png"));
        QVERIFY(picture.save(m_Picture));
    }
    // QtTest calls this after a failed test too, so the next one does not inherit a running
    // program.
    void cleanup() { m_Program.Stop(); }

    void previewFollowsThePickedFrameAndTheObjects_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("PNG") << int(kPreviewPng);
        QTest::newRow("JPG") << int(kPreviewJpg);
    }
    void previewFollowsThePickedFrameAndTheObjects() {
        QFETCH(int, format);
        CVantoraDoc* doc = Doc();
        QVERIFY(m_Program->Router().Execute(ID_ADD_FRAME));
        QCOMPARE(doc->GetFrameCount(), 2);
        // The frames get items of different size and colour, so a preview left on the wrong frame
        // cannot match the file saved from the right one. Both are filled before the Preview tab
        // is entered.
        doc->GetFrame(0)->m_ObjList.AddTail(SolidItem(250, 20, 0x0000FF, 10, 10));
        doc->GetFrame(1)->m_ObjList.AddTail(SolidItem(100, 20, 0xFF0000, 10, 10));
        CFramesListView* list = FramesList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(0).center());
        QCOMPARE(doc->GetEditViewFrame(), doc->GetFrame(0));
        ClickTab(View(), kPreviewTabAt);
        QTest::mouseClick(Preview()->GetDlgBar()->GetFormatButton(format), Qt::LeftButton);
        CheckPreviewIsWhatSaveWrites(format);
        // A failed check inside the helper returns only from the helper. Without this test the
        // function would go on and report follow-on failures.
        if (QTest::currentTestFailed())
            return;

        // The list takes choices on this tab: the frame picked is the one Save writes.
        QVERIFY(list->isEnabled());
        // The tab is not entered again after this click, so the preview has to follow the pick by
        // itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(1).center());
        QCOMPARE(doc->GetEditViewFrame(), doc->GetFrame(1));
        CheckPreviewIsWhatSaveWrites(format);
        if (QTest::currentTestFailed())
            return;

        // An image object added on this tab.
        {
            // The block ends these answers before the next check sets up its own for the Save
            // dialog.
            SFileAnswers files({m_Picture});
            QVERIFY(m_Program->Router().Execute(ID_ADD_IMAGE_OBJECT));
        }
        // The solid item and the added picture: the image went into frame 1, the one picked last.
        QCOMPARE(doc->GetFrame(1)->m_ObjList.GetCount(), 2);
        CheckPreviewIsWhatSaveWrites(format);
    }

    // Every field of the option pages shows the settings of the document that replaced the one
    // they were typed into, whatever replaced it.
    void compressionFieldsShowTheReplacingDocument_data() {
        QTest::addColumn<QString>("route");
        // "open" and "recent" bring back the saved project with its own settings; "new" and
        // "failed open" leave a banner without a path.
        for (const char* route : {"new", "open", "recent", "failed open"})
            QTest::newRow(route) << QString::fromLatin1(route);
    }
    void compressionFieldsShowTheReplacingDocument() {
        QFETCH(QString, route);
        const std::string project = SaveProjectWithItsOwnSettings();
        QVERIFY(!project.empty());
        const QString broken = m_Dir.filePath(QStringLiteral("broken.vtb"));
        {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("VTB#not a project");
        }
        QCOMPARE(GetAppShell()->OpenDocumentFile(project), CAppShell::OpenResult::Opened);
        ClickTab(View(), kPreviewTabAt);
        CPreviewImageDlgBar* bar = Preview()->GetDlgBar();
        // Called once for the GIF page and once for the JPG page. The bar is kept across the
        // replacement, but the option page is asked for again after each call.
        auto replace = [&] {
            // The log also takes the message of a failed open.
            SMessageLog log(IDNO); // the typed change is not saved
            if (route == "new") {
                QVERIFY(m_Program->Router().Execute(ID_FILE_NEW));
            } else if (route == "open") {
                SFileAnswers files({QString::fromStdString(project)});
                QVERIFY(m_Program->Router().Execute(ID_FILE_OPEN));
                QCOMPARE(Doc()->GetPathName(), project);
            } else if (route == "recent") {
                // The project is the first entry because it was the last document opened, at the
                // start of the test.
                QVERIFY(m_Program->Router().Execute(ID_FILE_MRU_FILE1));
                QCOMPARE(Doc()->GetPathName(), project);
            } else {
                GetAppShell()->OpenDocumentFile(broken.toStdString());
                QVERIFY(Doc()->GetPathName().empty());
            }
        };

        // 16 differs from the project's 64, so a field still showing 16 afterwards was left over
        // from the replaced document. The check below makes sure the typed value had reached the
        // document at all.
        TypeIntoPage(bar, "1133", "16");
        QCOMPARE(Doc()->m_nColors, 16);
        replace();
        // Fetched after the replacement. The expected values are read from the document and not
        // written out, since they depend on the route: 64 colours after "open", the new banner's
        // own number after "new".
        const CVantoraDoc* doc = Doc();
        QWidget* gif = bar->GetOptionPage();
        QCOMPARE(gif->findChild<CQelSliderEdit*>("1133")->GetPos(), doc->m_nColors);
        QCOMPARE(gif->findChild<CQelSliderEdit*>("1134")->GetPos(), doc->m_nIntensity);
        // The box is ticked when m_nDither is 0, and only then is the intensity field enabled. The
        // project stores -1, so after "open" or "recent" the box is clear and the field is
        // disabled, yet it must still show 70.
        QCOMPARE(gif->findChild<QCheckBox*>("1137")->isChecked(), doc->m_nDither == 0);
        QCOMPARE(gif->findChild<CQelSliderEdit*>("1134")->isEnabled(), doc->m_nDither == 0);
        QCOMPARE(gif->findChild<QCheckBox*>("1139")->isChecked(), doc->m_bOldBrowser != 0);
        QCOMPARE(gif->findChild<CXColorButton*>("1142")->GetColor(), doc->m_crMatte);

        QTest::mouseClick(bar->GetFormatButton(kPreviewJpg), Qt::LeftButton);
        TypeIntoPage(bar, "1143", "40");
        QCOMPARE(Doc()->m_nJpegQuality, 40);
        replace();
        QWidget* jpg = bar->GetOptionPage();
        QCOMPARE(jpg->findChild<CQelSliderEdit*>("1143")->GetPos(), Doc()->m_nJpegQuality);
        // Both pages have a control 1142, with different meanings: the matte colour on the GIF
        // page, the JPEG background here.
        QCOMPARE(jpg->findChild<CXColorButton*>("1142")->GetColor(), Doc()->GetJpegBackground());
        CheckPreviewIsWhatSaveWrites(kPreviewJpg);
    }

    // What a GIF holds, chosen in the Save dialog, shows on the page and in the preview.
    void gifChoiceOfTheSaveDialogShowsOnThePage() {
        CVantoraDoc* doc = Doc();
        QVERIFY(m_Program->Router().Execute(ID_ADD_FRAME));
        doc->GetFrame(0)->m_ObjList.AddTail(SolidItem(250, 20, 0x0000FF, 10, 10));
        doc->GetFrame(1)->m_ObjList.AddTail(SolidItem(100, 20, 0xFF0000, 10, 10));
        ClickTab(View(), kPreviewTabAt);
        CPreviewImageDlgBar* bar = Preview()->GetDlgBar();
        QTest::mouseClick(bar->GetFormatButton(kPreviewGif), Qt::LeftButton);
        auto* whole = bar->GetOptionPage()->findChild<QRadioButton*>("1140");
        auto* active = bar->GetOptionPage()->findChild<QRadioButton*>("1141");
        QVERIFY(whole && active);
        active->click();
        QCOMPARE(m_Program->App().m_nGifExportChoice, 0);
        // Wait for the refresh that the click set off; otherwise the bytes kept as "before" could
        // come from an earlier build of the file.
        QTRY_VERIFY(!Preview()->IsPreviewUpdatePending());
        const QByteArray before =
            ReadWholeFile(QString::fromStdString(GetPrivateTempPath(PreviewFileName(kPreviewGif))));

        const QString saved = m_Dir.filePath(QStringLiteral("whole.gif"));
        {
            // The Save dialog has a radio button with the same name as the one on the page. Only
            // the dialog's button is clicked here, so a change on the page must come from the
            // shared choice.
            SChooser chooser(
                [](QFileDialog& dialog) {
                    auto* choice = dialog.findChild<QRadioButton*>(QStringLiteral("1140"));
                    QVERIFY(choice);
                    choice->click();
                },
                {saved});
            QTest::mouseClick(bar->GetSaveButton(), Qt::LeftButton);
            QTRY_VERIFY(QFileInfo::exists(saved));
        }
        QCOMPARE(m_Program->App().m_nGifExportChoice, 1);
        QVERIFY(whole->isChecked());
        QTRY_VERIFY(!Preview()->IsPreviewUpdatePending());
        const QByteArray after =
            ReadWholeFile(QString::fromStdString(GetPrivateTempPath(PreviewFileName(kPreviewGif))));
        QVERIFY2(after != before, "the preview still holds the active frame alone");
    }

    // An image added on the Effects tab is in the frame the tab previews and builds from.
    void effectFramesBuiltAfterAnAddedImageHoldIt() {
        CVantoraDoc* doc = Doc();
        CAnimFrame* current = doc->GetEditViewFrame();
        AddThreeBandPictures(*current);
        // Must equal n below, which sets the number of steps expected.
        m_Program->App().m_nGeneratedFramesCount = 4;
        // Chosen over the preselected "Wave": the choice stays when the frame changes.
        m_Program->App().m_nRenderEffectIndex = 2;
        doc->GetMainView()->SelectEffect("Static");
        CEffectsOptionsDlgBar* bar = View()->GetEffectsFrame()->GetDlgBar();
        Click(qobject_cast<QAbstractButton*>(bar->GetDlgItem(1064))); // to the frame
        Click(qobject_cast<QAbstractButton*>(bar->GetDlgItem(1072))); // entering
        {
            SFileAnswers files({m_Picture});
            QVERIFY(m_Program->Router().Execute(ID_ADD_IMAGE_OBJECT));
        }
        QCOMPARE(current->m_ObjList.GetCount(), 4);
        // This test clicks no tab: after SelectEffect and the added image the view has to be on
        // the Effects tab.
        QCOMPARE(View()->currentIndex(), int(kEffectsTabAt));
        CTransitionEffect* item = bar->GetSelectedItem();
        QVERIFY(item);
        QCOMPARE(item->GetName(), std::string("Static"));
        // With the whole frame chosen, the snapshot can be compared with a rendering of the full
        // frame below.
        QVERIFY(!item->HasFlags(EffectFlags::kObjectChosen));
        QCOMPARE(View()->GetEffectsFrame()->GetRenderView()->GetEffect(), item);

        // The preview's source is the frame as it now is.
        const DibPtr rendered(current->RenderToDib(nullptr, doc->m_nWidth, doc->m_nHeight));
        QVERIFY(rendered);
        QCOMPARE(ItemImage(bar->GetBuilder().GetSnapshot()), ImageFromDib32(rendered.get()));

        // The frames built are the steps of that frame.
        const int n = 4;
        // A second builder works out the expected steps before the button is pressed, because
        // building changes the document. The references keep the step items alive until they are
        // compared.
        CEffectFrameBuilder expected;
        QVERIFY(expected.TakeFrameSnapshot(current, doc->m_nWidth, doc->m_nHeight));
        std::vector<TRefPtr<CObjItem>> steps;
        for (int k = 0; k < n; ++k)
            steps.emplace_back(expected.GetStepImage(item, current, k, n));
        Click(qobject_cast<QAbstractButton*>(bar->GetDlgItem(1067)));
        // The new frames go in front of the current one: with n = 4 there are 5 frames, the steps
        // at 0 to 3 and the original at 4.
        QCOMPARE(doc->GetFrameCount(), n + 1);
        QCOMPARE(doc->GetFrame(n), current);
        for (int k = 0; k < n; ++k) {
            const CAnimFrame* built = doc->GetFrame(k);
            QCOMPARE(built->m_ObjList.GetCount(), 1);
            QVERIFY(steps[size_t(k)]);
            QVERIFY2(ItemImage(built->GetFirstItem()) == ItemImage(steps[size_t(k)].get()),
                     qPrintable(QStringLiteral("step %1").arg(k)));
        }
    }

    // The bar is set from the frame each time the frame changes: on with objects, off without.
    void effectsBarFollowsTheFramesObjects() {
        // Kept for the whole test, so the count at the end covers every later entry to the tab:
        // only the first, on an empty frame, may bring up the message.
        SMessageLog log;
        ClickTab(View(), kEffectsTabAt);
        QCOMPARE(log.texts, std::vector<std::string>{kNoObjectInFrameText});
        CEffectsFrameWnd* effects = View()->GetEffectsFrame();
        CEffectsOptionsDlgBar* bar = effects->GetDlgBar();
        QVERIFY(!bar->GetDlgItem(1063)->isEnabled());
        {
            SFileAnswers files({m_Picture});
            QVERIFY(m_Program->Router().Execute(ID_ADD_IMAGE_OBJECT));
        }
        // Round 0 sees the bar as the added image left it, with no change of tab. Rounds 1 and 2
        // see it after leaving for Compose and coming back.
        for (int round = 0; round < 3; ++round) {
            for (int id : {1063, 1064, 1067, 1068, 1072})
                QVERIFY2(bar->GetDlgItem(id)->isEnabled(),
                         qPrintable(QStringLiteral("%1 in round %2").arg(id).arg(round)));
            QVERIFY(bar->GetSelectedItem());
            QCOMPARE(effects->GetRenderView()->GetEffect(), bar->GetSelectedItem());
            QTRY_VERIFY(effects->GetRenderView()->GetPlayer().GetShownStep());
            ClickTab(View(), kComposeTabAt);
            ClickTab(View(), kEffectsTabAt);
        }
        QCOMPARE(log.texts.size(), size_t(1));
    }

private:
    // These getters ask the program on each call, so a test that calls them after a replacement
    // gets the current document and view.
    CVantoraDoc* Doc() const { return m_Program->Doc(); }
    CVantoraView* View() const { return m_Program->Frame()->GetMainView(); }
    CPreviewImageFrameWnd* Preview() const { return View()->GetPreviewFrame(); }
    CFramesListView* FramesList() const {
        return m_Program->Frame()->GetFramesBar()->GetFramesListFrame()->GetView();
    }

    // The preview once its refresh has run: the file Save writes now, shown with its size.
    void CheckPreviewIsWhatSaveWrites(int format) {
        // Needs the Preview tab on show with the given format, PNG or JPG, already chosen. It
        // saves through the bar's own button and compares that file byte for byte with the
        // temporary file the preview displays.
        CPreviewImageFrameWnd* preview = Preview();
        QTRY_VERIFY(!preview->IsPreviewUpdatePending());
        const QString shown = QString::fromStdString(GetPrivateTempPath(PreviewFileName(format)));
        QCOMPARE(preview->GetPreviewView()->GetPage(), QUrl::fromLocalFile(shown));
        // Each save needs a new name, since waiting for the file to exist would succeed at once on
        // an old one. The counter is not reset between data rows: PNG takes 1 to 3 and JPG goes on
        // from 4.
        const QString saved = m_Dir.filePath(
            QStringLiteral("saved%1.%2")
                .arg(++m_nSaves)
                .arg(format == kPreviewPng ? QStringLiteral("png") : QStringLiteral("jpg")));
        {
            SFileAnswers files({saved});
            QTest::mouseClick(preview->GetDlgBar()->GetSaveButton(), Qt::LeftButton);
            QTRY_VERIFY(QFileInfo::exists(saved));
        }
        const QByteArray bytes = ReadWholeFile(saved);
        // Guards the comparison below, where two empty reads would count as equal.
        QVERIFY(!bytes.isEmpty());
        QVERIFY2(ReadWholeFile(shown) == bytes, "the preview is not what Save writes");
        QCOMPARE(preview->GetPreviewView()->GetImageSize(), QImage(saved).size());
        QCOMPARE(preview->GetDlgBar()->GetFileSizeText(),
                 QStringLiteral("File Size: %1 Bytes").arg(bytes.size()));
    }

    // The field is looked up by object name on the page now showing, so the format must be chosen
    // first. Ctrl+A selects the old number so that the typed text replaces it, and Return ends the
    // entry.
    void TypeIntoPage(CPreviewImageDlgBar* bar, const char* id, const QString& text) {
        auto* field = bar->GetOptionPage()->findChild<CQelSliderEdit*>(id);
        QVERIFY(field);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // A project whose export settings are neither the defaults nor the values the test types.
    std::string SaveProjectWithItsOwnSettings() {
        // The values keep clear of the 16 and 40 typed later. An empty path tells the caller that
        // saving failed.
        CVantoraDoc* doc = Doc();
        doc->m_nColors = 64;
        doc->m_nIntensity = 70;
        doc->m_nDither = -1;
        doc->m_bOldBrowser = 0;
        doc->m_crMatte = RGB(10, 20, 30);
        doc->m_nJpegQuality = 55;
        doc->SetJpegBackground(RGB(200, 100, 50));
        const std::string path = m_Dir.filePath(QStringLiteral("own.vtb")).toStdString();
        return doc->OnSaveDocument(path) ? path : std::string();
    }

    // Declared before m_Program, so the folder is removed only after the program object is
    // destroyed.
    QTemporaryDir m_Dir;
    QString m_Picture;
    int m_nSaves = 0;
    CFreshProgram m_Program;
};

VANTORA_QTEST(ProgramTabsFollowDocumentTest)
#include "ProgramTabsFollowDocumentTest.moc"
