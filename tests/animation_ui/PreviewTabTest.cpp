// The Preview tab: the preview file of each format and its size, the option pages' settings and
// when they refresh, the bar's buttons, and the exported HTML page.
#include "AnimationUiTestSupport.h"

#include "animation/export/PreviewImage.h"
#include "animation/ui/GifCompressionPage.h"
#include "animation/ui/HtmlPageExport.h"
#include "animation/ui/JPGCompressionPage.h"
#include "animation/ui/PreviewImageDlgBar.h"
#include "animation/ui/PreviewImageFrameWnd.h"
#include "animation/ui/PreviewImageView.h"
#include "common/QtTestRegistry.h"
#include "platform/TempFolder.h"
#include "qel/controls/ColorChooser.h"
#include "qel/controls/ColorPopup.h"
#include "qel/controls/QelSliderEdit.h"
#include "qel/controls/XColorButton.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandRouter.h"
#include "widgets/FileChooser.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <filesystem>

namespace {

// A missing file and an empty one both give an empty array, so a comparison with expected contents
// fails for either.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY returns from this helper only; the failure is recorded, but the calling test
// goes on. The data is flushed and the file closed when the QFile goes out of scope.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The src attribute of the page's img element.
QString ImageSource(const QByteArray& page) {
    // Takes the first match, up to the next double quote, and returns the text as written, still
    // percent-encoded. Without an image element the result is a null string.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("<img src=\"([^\"]*)\"")).match(QString::fromUtf8(page));
    return match.hasMatch() ? match.captured(1) : QString();
}

// The files in the folder before each HTML export of the page-name table.
QStringList ThereBeforeHtmlExport() {
    // The data function works out the expected questions from this list and the test creates these
    // files, so both stay in step when a name is added.
    return {"keep.gif", "keep.htm", "keep.jpeg", "keep.jpg", "keep.png"};
}

} // namespace

// Changes on the bar or on an option page only mark the preview as pending. The tests ask whether
// an update is pending and then run it with FlushPreviewUpdate(), or call UpdatePreview() to write
// the file at once and get its size.
class PreviewTabTest : public QObject {
    Q_OBJECT
private slots:
    // The document is filled before the window is made, so the bar and its first page start from a
    // document with frames. No two frames have the same colour.
    void init() {
        m_pSession = std::make_unique<SDocSession>();
        CVantoraDoc& doc = m_pSession->doc;
        doc.m_nWidth = 40;
        doc.m_nHeight = 20;
        m_Frames = m_pSession->AddFrames({10, 20, 30});
        const COLORREF colours[] = {0x0000FF, 0x00FF00, 0xFF0000};
        for (int i = 0; i < 3; ++i)
            m_Frames[size_t(i)]->m_ObjList.AddTail(SolidItem(20, 10, colours[i], 10, 5));
        m_pWindow = std::make_unique<CPreviewImageFrameWnd>();
        // The bar is made by a call of its own, not by the constructor alone. Bar() and all that
        // is reached through it need it.
        QVERIFY(m_pWindow->CreateDlgBar());
        m_pRouter = new CCommandRouter(m_pWindow.get());
        m_pWindow->RegisterCommands(*m_pRouter);
        m_pWindow->resize(900, 600);
        m_pWindow->show();
        m_pWindow->activateWindow();
        // Keyboard focus takes effect only in the active window, and the tests that type into the
        // option pages depend on it. Being exposed would not be enough.
        QVERIFY(QTest::qWaitForWindowActive(m_pWindow.get()));
        // Brings the Save and Export buttons to their enabled state, which the test without frames
        // checks before it removes them.
        m_pRouter->UpdateCommandUi();
    }
    void cleanup() {
        // The window goes first, as it works on the session's document. Both hooks are then
        // removed, because they hold references to local variables of the test that has just
        // ended.
        m_pWindow.reset();
        m_pSession.reset();
        SetFileChooser({});
        SetColorChooserHook({});
    }

    void eachFormatWritesItsFileInThePrivateFolder_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("page"); // the option page's class, empty for none
        QTest::newRow("GIF") << int(kPreviewGif) << "giftemp.gif"
                             << "CGifCompressionPage";
        QTest::newRow("JPG") << int(kPreviewJpg) << "jpegtemp.jpg"
                             << "CJPGCompressionPage";
        QTest::newRow("PNG") << int(kPreviewPng) << "pngtemp.png"
                             << "";
    }
    // A click on a format button marks the update as pending, and the flush writes the file. Page,
    // file size text and view must then agree with the file on disk.
    void eachFormatWritesItsFileInThePrivateFolder() {
        QFETCH(int, format);
        QFETCH(QString, file);
        QFETCH(QString, page);
        QWidget* gifPage = Bar()->GetOptionPage();
        QTest::mouseClick(Bar()->GetFormatButton(format), Qt::LeftButton);
        QVERIFY(m_pWindow->IsPreviewUpdatePending());
        m_pWindow->FlushPreviewUpdate();

        QCOMPARE(Bar()->GetFormat(), format);
        QWidget* option = Bar()->GetOptionPage();
        QCOMPARE(option ? QString::fromLatin1(option->metaObject()->className()) : QString(), page);
        // GIF is the format at the start, so a click on its button must not build the option page
        // again.
        if (format == kPreviewGif)
            QCOMPARE(option, gifPage); // the page that is there stays
        const QString path = QString::fromStdString(GetPrivateTempPath(file.toStdString()));
        // The slash is part of the prefix, so a neighbouring folder whose name merely begins the
        // same way does not pass.
        QVERIFY(path.startsWith(QString::fromStdString(GetPrivateTempFolder()) + '/'));
        const QFileInfo written(path);
        QVERIFY(written.exists());
        QCOMPARE(View()->GetPage(), QUrl::fromLocalFile(path));
        QCOMPARE(Bar()->GetFileSizeText(),
                 QStringLiteral("File Size: %1 Bytes").arg(written.size()));
        QVERIFY(View()->GetImageSize().width() > 0);
        // The part after the last dot names the picture, so giftemp.gif gives preview-tab-gif.png.
        QVERIFY(m_pWindow->grab().save(
            QStringLiteral(VANTORA_BINARY_DIR "/preview-tab-%1.png").arg(file.section('.', -1))));
    }

    // A cleaner of old temporary files removed the private folder: the preview makes it again.
    void previewAfterThePrivateFolderWasRemoved() {
        CMessageRecorder messages;
        const std::string folder = GetPrivateTempFolder();
        // Only the folder is removed; the window and its settings stay. The update must make the
        // folder again under the same path, write the file and load it, without a message.
        std::filesystem::remove_all(folder);
        QVERIFY(m_pWindow->UpdatePreview() > 0);
        const QString path =
            QString::fromStdString(GetPrivateTempPath(PreviewFileName(kPreviewGif)));
        QVERIFY(QFileInfo(path).size() > 0);
        QCOMPARE(View()->GetPage(), QUrl::fromLocalFile(path));
        QVERIFY(View()->GetMovie());
        QCOMPARE(GetPrivateTempFolder(), folder);
        QVERIFY(messages.texts.empty());
    }

    // The three frames first give a movie of three. The button 1141 sets the choice to 0, the
    // active frame alone, and the next update gives a movie of one.
    void activeFrameMakesAOneFrameMovie() {
        m_pWindow->UpdatePreview();
        QVERIFY(View()->GetMovie());
        QCOMPARE(View()->GetMovie()->frameCount(), 3);
        QTest::mouseClick(GifPage()->findChild<QRadioButton*>("1141"), Qt::LeftButton);
        QCOMPARE(m_pSession->app.m_nGifExportChoice, 0);
        m_pWindow->FlushPreviewUpdate();
        QVERIFY(View()->GetMovie());
        QCOMPARE(View()->GetMovie()->frameCount(), 1);
        QVERIFY(!m_pSession->doc.IsModified()); // a program setting
    }

    // An entry outside the range goes to the nearest end, and only then is it compared with the
    // stored value. So 300 colours become 256, which is there already, and nothing happens; 1
    // becomes 2, which is a change. Quality starts at 90 and runs from 1 to 100, so both 0 and 101
    // change it.
    void typedValuesRefreshOnlyWhenTheyChange_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("changed");
        QTest::newRow("colours as stored") << int(kPreviewGif) << "1133"
                                           << "256" << 256 << false;
        QTest::newRow("colours") << int(kPreviewGif) << "1133"
                                 << "16" << 16 << true;
        QTest::newRow("colours above the range") << int(kPreviewGif) << "1133"
                                                 << "300" << 256 << false;
        QTest::newRow("colours below the range") << int(kPreviewGif) << "1133"
                                                 << "1" << 2 << true;
        QTest::newRow("intensity") << int(kPreviewGif) << "1134"
                                   << "40" << 40 << true;
        QTest::newRow("quality as stored") << int(kPreviewJpg) << "1143"
                                           << "90" << 90 << false;
        QTest::newRow("quality below the range") << int(kPreviewJpg) << "1143"
                                                 << "0" << 1 << true;
        QTest::newRow("quality above the range") << int(kPreviewJpg) << "1143"
                                                 << "101" << 100 << true;
    }
    void typedValuesRefreshOnlyWhenTheyChange() {
        QFETCH(int, format);
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(bool, changed);
        QTest::mouseClick(Bar()->GetFormatButton(format), Qt::LeftButton);
        // Choosing the format has itself left an update pending. It is run here, so that the
        // pending state checked below can only come from the typing.
        m_pWindow->FlushPreviewUpdate();
        auto* field = Bar()->GetOptionPage()->findChild<CQelSliderEdit*>(edit);
        QVERIFY(field);
        // Select all, type and Return: the typed digits replace the old ones, and Return stores
        // the value.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);

        const CVantoraDoc& doc = m_pSession->doc;
        // The edit's object name decides which document value it should have changed.
        const int value = edit == "1133"   ? doc.m_nColors
                          : edit == "1134" ? doc.m_nIntensity
                                           : doc.m_nJpegQuality;
        QCOMPARE(value, stored);
        QCOMPARE(m_pWindow->IsPreviewUpdatePending(), changed);
        QCOMPARE(bool(doc.IsModified()), changed);
    }

    void ditherOffKeepsTheIntensity() {
        // The value is set behind the page's back. Going to JPG and back to GIF makes the GIF page
        // read the document again, so the controls are looked up only after that.
        m_pSession->doc.m_nIntensity = 40;
        QTest::mouseClick(Bar()->GetFormatButton(kPreviewJpg), Qt::LeftButton);
        QTest::mouseClick(Bar()->GetFormatButton(kPreviewGif), Qt::LeftButton);
        auto* dither = GifPage()->findChild<QCheckBox*>("1137");
        auto* intensity = GifPage()->findChild<CQelSliderEdit*>("1134");
        QCOMPARE(intensity->GetPos(), 40);
        QVERIFY(dither->isChecked() && intensity->isEnabled());

        // Dithering off is stored as -1 and on as 0, while the intensity has a value of its own.
        // Switching off disables the field but keeps 40, and switching on again shows that 40.
        QTest::mouseClick(dither, Qt::LeftButton);
        QCOMPARE(m_pSession->doc.m_nDither, -1);
        QVERIFY(!intensity->isEnabled());
        QCOMPARE(m_pSession->doc.m_nIntensity, 40);
        QTest::mouseClick(dither, Qt::LeftButton);
        QCOMPARE(m_pSession->doc.m_nDither, 0);
        QVERIFY(intensity->isEnabled());
        QCOMPARE(intensity->GetPos(), 40);
        QVERIFY(m_pSession->doc.IsModified());
    }

    void defaultSettings() {
        CVantoraDoc& doc = m_pSession->doc;
        // At the defaults: nothing to do.
        QTest::mouseClick(GifPage()->findChild<QPushButton*>("1067"), Qt::LeftButton);
        // The button must compare before it writes: at the defaults it neither asks for a new
        // preview nor marks the document as changed.
        QVERIFY(!m_pWindow->IsPreviewUpdatePending());
        QVERIFY(!doc.IsModified());

        // Three values leave their defaults, and switching the page there and back loads them into
        // the controls. The flush then clears the update that the switching left pending, so the
        // later check sees only the button's effect.
        doc.m_nColors = 16;
        doc.m_bOldBrowser = 0;
        doc.m_nDither = -1;
        QTest::mouseClick(Bar()->GetFormatButton(kPreviewJpg), Qt::LeftButton);
        QTest::mouseClick(Bar()->GetFormatButton(kPreviewGif), Qt::LeftButton);
        m_pWindow->FlushPreviewUpdate();
        QVERIFY(!GifPage()->findChild<QCheckBox*>("1139")->isChecked());
        QTest::mouseClick(GifPage()->findChild<QPushButton*>("1067"), Qt::LeftButton);
        QCOMPARE(doc.m_nColors, 256);
        QCOMPARE(doc.m_bOldBrowser, 1);
        QCOMPARE(doc.m_nDither, 0);
        // The document and the controls are checked separately, as a page could reset the one and
        // go on showing the old values in the other.
        QCOMPARE(GifPage()->findChild<CQelSliderEdit*>("1133")->GetPos(), 256);
        QVERIFY(GifPage()->findChild<CQelSliderEdit*>("1134")->isEnabled());
        QVERIFY(m_pWindow->IsPreviewUpdatePending());
        QVERIFY(doc.IsModified());

        // The JPG page: quality back to 90, the matte to white.
        QTest::mouseClick(Bar()->GetFormatButton(kPreviewJpg), Qt::LeftButton);
        m_pWindow->FlushPreviewUpdate();
        // The GIF part has left the document marked as changed. The mark is cleared so that the
        // last check shows whether the JPG page sets it.
        doc.SetModifiedFlag(FALSE);
        QWidget* jpg = Bar()->GetOptionPage();
        QTest::mouseClick(jpg->findChild<QPushButton*>("1067"), Qt::LeftButton);
        QVERIFY(!m_pWindow->IsPreviewUpdatePending());
        // Only the matte is off its default here; the quality is still 90. That alone must bring a
        // new preview, yet leave the document unmarked.
        m_pSession->app.m_crJpegBackground = 0x00FF00;
        QTest::mouseClick(jpg->findChild<QPushButton*>("1067"), Qt::LeftButton);
        QCOMPARE(m_pSession->app.m_crJpegBackground, COLORREF(0xFFFFFF));
        QVERIFY(m_pWindow->IsPreviewUpdatePending());
        QVERIFY(!doc.IsModified()); // the matte is a program setting
    }

    // The GIF matte is kept in the document and marks it as changed. The JPG matte is kept in the
    // program's settings and must leave the document as it was.
    void matteColours_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("documentSetting");
        QTest::newRow("GIF matte") << int(kPreviewGif) << true;
        QTest::newRow("JPG matte") << int(kPreviewJpg) << false;
    }
    void matteColours() {
        QFETCH(int, format);
        QFETCH(bool, documentSetting);
        QTest::mouseClick(Bar()->GetFormatButton(format), Qt::LeftButton);
        m_pWindow->FlushPreviewUpdate();
        COLORREF answer = 0xFFFFFF;
        // Takes the place of the colour dialog: it returns true, as if accepted, with whatever the
        // answer holds at that moment, since the variable is captured by reference.
        SetColorChooserHook([&answer](QWidget*, COLORREF& colour) {
            colour = answer;
            return true;
        });
        auto* button = Bar()->GetOptionPage()->findChild<CXColorButton*>("1142");
        // Opens the button's palette, clicks its field for other colours and waits until the
        // palette has gone. The wait lets the choice take effect before the caller looks at the
        // result, and leaves no palette in the way of the next call.
        auto pickOther = [button] {
            QTest::mouseClick(button, Qt::LeftButton);
            auto* popup = qobject_cast<CColorPopup*>(button->PalettePopup());
            QVERIFY(popup);
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->OtherRect().center());
            QTRY_VERIFY(!button->PalettePopup());
        };
        // Both mattes start as white, so choosing white is no change and must not bring a new
        // preview.
        pickOther(); // the colour it has
        QVERIFY(!m_pWindow->IsPreviewUpdatePending());
        answer = 0x336699;
        pickOther();
        QVERIFY(m_pWindow->IsPreviewUpdatePending());
        const COLORREF stored =
            documentSetting ? m_pSession->doc.m_crMatte : m_pSession->app.m_crJpegBackground;
        QCOMPARE(stored, COLORREF(0x336699));
        QCOMPARE(bool(m_pSession->doc.IsModified()), documentSetting);
    }

    void withoutFramesNothingIsWritten() {
        QVERIFY(Bar()->GetSaveButton()->isEnabled());
        QVERIFY(Bar()->GetExportHtmlButton()->isEnabled());
        CMessageRecorder messages;
        // The current frame is cleared by hand, as it would otherwise still point to a frame that
        // has been removed.
        m_pSession->doc.RemoveAll();
        m_pSession->edit.current = nullptr;
        m_pRouter->UpdateCommandUi();
        QVERIFY(!Bar()->GetSaveButton()->isEnabled());
        QVERIFY(!Bar()->GetExportHtmlButton()->isEnabled());
        // Having no frames is a normal state, not an error: the result is 0, the view is empty and
        // the size text says so, all without a message.
        QCOMPARE(m_pWindow->UpdatePreview(), 0L);
        QCOMPARE(Bar()->GetFileSizeText(), QStringLiteral("File Size: Not Available"));
        QVERIFY(View()->GetPage().isEmpty());
        QVERIFY(messages.texts.empty());
    }

    void aFailedWriteIsReported_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("message");
        QTest::newRow("whole animation") << 1 << "Saving the animation to file failed!";
        QTest::newRow("active frame") << 0 << "Saving the active frame to file failed!";
    }
    void aFailedWriteIsReported() {
        QFETCH(int, choice);
        QFETCH(QString, message);
        m_pSession->app.m_nGifExportChoice = choice;
        // A good preview comes first, for two reasons: its file is there to be replaced by a
        // folder, and the view has a page that the failed update must then clear.
        m_pWindow->UpdatePreview();
        QVERIFY(!View()->GetPage().isEmpty());
        // A folder where the file should go: the write fails.
        const QString path = QString::fromStdString(GetPrivateTempPath("giftemp.gif"));
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        CMessageRecorder messages;
        QCOMPARE(m_pWindow->UpdatePreview(), 0L);
        // Removed before any check, because a failed check returns at once and the folder would
        // stay in the way of the later tests that write this file.
        QDir(path).removeRecursively();
        // The first line of the message depends on the choice, whole animation or active frame;
        // the second gives the reason.
        QCOMPARE(messages.texts,
                 std::vector<std::string>{message.toStdString() + "\nIt is a folder."});
        QCOMPARE(messages.flags.front(), UINT(MB_ICONSTOP));
        QVERIFY(View()->GetPage().isEmpty());
        QCOMPARE(Bar()->GetFileSizeText(), QStringLiteral("File Size: Not Available"));
    }

    void saveRunsTheExportOfTheFormat_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<uint>("command");
        QTest::newRow("GIF") << int(kPreviewGif) << uint(ID_EXPORT_GIF);
        QTest::newRow("JPG") << int(kPreviewJpg) << uint(ID_EXPORT_JPG);
        QTest::newRow("PNG") << int(kPreviewPng) << uint(ID_EXPORT_PNG);
    }
    void saveRunsTheExportOfTheFormat() {
        QFETCH(int, format);
        QFETCH(uint, command);
        QList<uint> run;
        // All three exports get a handler that only notes its number. A button that runs the wrong
        // export is seen that way, and no real export dialog opens.
        for (UINT id : {ID_EXPORT_GIF, ID_EXPORT_JPG, ID_EXPORT_PNG})
            m_pRouter->Add(id, [&run, id] { run << id; });
        QTest::mouseClick(Bar()->GetFormatButton(format), Qt::LeftButton);
        QTest::mouseClick(Bar()->GetSaveButton(), Qt::LeftButton);
        // The list is still empty right after the click, since the command is posted and runs when
        // the event loop does. The comparison that follows lets the loop run until it arrives.
        QVERIFY(run.isEmpty()); // posted
        QTRY_COMPARE(run, QList<uint>{command});
    }

    // The image takes the page's name with its extension replaced, or added where there is none.
    // In the last row the dot belongs to the folder my.site and must not be taken for the start of
    // an extension.
    void htmlPageLinksItsImage_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("image");
        QTest::newRow("plain") << ""
                               << "banner.htm"
                               << "banner.gif";
        QTest::newRow("markup and URL characters") << ""
                                                   << "a\"b<c&d#e%f?g h'.htm"
                                                   << "a\"b<c&d#e%f?g h'.gif";
        QTest::newRow("non-ASCII")
            << "" << QString::fromUtf8("Bänner.html") << QString::fromUtf8("Bänner.gif");
        QTest::newRow("dotted folder, no extension") << "my.site"
                                                     << "page"
                                                     << "page.gif";
    }
    void htmlPageLinksItsImage() {
        QFETCH(QString, folder);
        QFETCH(QString, page);
        QFETCH(QString, image);
        QTemporaryDir dir;
        QDir base(dir.path());
        if (!folder.isEmpty()) {
            QVERIFY(base.mkdir(folder));
            QVERIFY(base.cd(folder));
        }
        const QString pagePath = base.filePath(page);
        FileChooserRequest asked;
        SetFileChooser([&](const FileChooserRequest& request) {
            asked = request;
            return QStringList{pagePath};
        });
        CMessageRecorder messages;
        QTest::mouseClick(Bar()->GetExportHtmlButton(), Qt::LeftButton);

        QCOMPARE(asked.mode, FileChooserRequest::SaveFile);
        QCOMPARE(asked.defaultSuffix, QStringLiteral("htm"));
        QCOMPARE(asked.filters, QStringList{"Html File (*.htm *.html)"});
        // The export asks about what it writes itself: the name chosen may be neither file.
        QVERIFY(!asked.overwritePrompt);
        QVERIFY(messages.texts.empty());
        QVERIFY(QFileInfo(base.filePath(image)).size() > 0);
        const QByteArray text = ReadAll(pagePath);
        // Nine lines, each but the last ending in CR LF. Splitting at LF leaves the CR on the
        // first eight, and the missing final line break keeps the count at nine.
        const QList<QByteArray> lines = text.split('\n');
        QCOMPARE(lines.size(), 9);
        QVERIFY(!text.endsWith('\n'));
        for (int i = 0; i + 1 < lines.size(); ++i)
            QVERIFY(lines[i].endsWith('\r'));
        QCOMPARE(lines[6], QByteArray("<img src=\"") + ImageSource(text).toLatin1() +
                               "\" width=\"40\" height=\"20\">\r");
        // Nothing but URL characters in the attribute, and it leads to the image.
        QVERIFY(QRegularExpression("^[A-Za-z0-9%._~-]+$").match(ImageSource(text)).hasMatch());
        // The link is resolved as a browser would do it, from the page's own address. A relative
        // link passes, and decoding must give back the exact file name.
        const QUrl resolved = QUrl::fromLocalFile(pagePath).resolved(QUrl(ImageSource(text)));
        QCOMPARE(resolved.toLocalFile(), base.filePath(image));
    }

    void htmlPageTemplate() {
        QCOMPARE(BuildHtmlPage("b.gif", 468, 60),
                 QStringLiteral("<html>\r\n<head>\r\n<title>Morlenta Orbisk</title>\r\n"
                                "<META http-equiv=\"Content-Type\" content=\"text/html\">\r\n"
                                "</head>\r\n<body bgcolor=\"#FFFFFF\">\r\n"
                                "<img src=\"b.gif\" width=\"468\" height=\"60\">\r\n"
                                "</body>\r\n</html>"));
        // Only the last extension of the file name counts: b.c.htm becomes b.c.png. Dots in folder
        // names are left alone, even when the folder ends in the image's own extension, as x.gif
        // does.
        QCOMPARE(ImagePathForPage("/a/my.site/page", ".gif"), std::string("/a/my.site/page.gif"));
        QCOMPARE(ImagePathForPage("/a/b.c.htm", ".png"), std::string("/a/b.c.png"));
        QCOMPARE(HtmlPagePathsFor("/a/x.gif/page.htm", ".gif").image,
                 std::string("/a/x.gif/page.gif"));
    }

    void anExistingImageIsReplacedOnlyWhenAllowed_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("no") << IDNO;
        QTest::newRow("yes") << IDYES;
    }
    // Only the image is there beforehand, so there is a single question. No stops the whole
    // export: the image keeps its contents and no page is written. Yes writes both.
    void anExistingImageIsReplacedOnlyWhenAllowed() {
        QFETCH(int, answer);
        QTemporaryDir dir;
        const QString pagePath = dir.filePath("banner.htm");
        const QString imagePath = dir.filePath("banner.gif");
        WriteAll(imagePath, "mine");
        SetFileChooser([&](const FileChooserRequest&) { return QStringList{pagePath}; });
        CMessageRecorder messages;
        messages.answers = {answer};
        QTest::mouseClick(Bar()->GetExportHtmlButton(), Qt::LeftButton);
        QCOMPARE(messages.texts.size(), size_t(1));
        QVERIFY(QString::fromStdString(messages.texts.front()).startsWith("banner.gif"));
        QCOMPARE(ReadAll(imagePath) == "mine", answer == IDNO);
        QCOMPARE(QFileInfo::exists(pagePath), answer == IDYES);
    }

    // The page never takes a picture's name. A name with the format's own extension is the
    // picture's; one with another picture format's extension is left alone, the page and the
    // picture taking their own. Each file written that is there gets a question, the name chosen
    // first; nothing else is touched.
    void thePageNeverTakesAPicturesName_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QStringList>("asked"); // in order
        const int gif = kPreviewGif, jpg = kPreviewJpg, png = kPreviewPng;
        const QString htm = QStringLiteral("keep.htm");
        // Every picture extension in every mode; keep.gif, .jpg, .jpeg, .png and .htm are there.
        const struct {
            int format;
            const char* chosen;
            const char* image;
            bool chosenIsImage; // asked about first
        } rows[] = {
            {gif, "keep.htm", "keep.gif", false},  {gif, "keep.gif", "keep.gif", true},
            {gif, "keep.jpg", "keep.gif", false},  {gif, "keep.jpeg", "keep.gif", false},
            {gif, "keep.PNG", "keep.gif", false},  {jpg, "keep.gif", "keep.jpg", false},
            {jpg, "keep.GIF", "keep.jpg", false},  {jpg, "keep.jpg", "keep.jpg", true},
            {jpg, "keep.jpeg", "keep.jpeg", true}, {jpg, "keep.JPEG", "keep.JPEG", true},
            {jpg, "keep.png", "keep.jpg", false},  {png, "keep.gif", "keep.png", false},
            {png, "keep.Jpg", "keep.png", false},  {png, "keep.jpeg", "keep.png", false},
            {png, "keep.png", "keep.png", true},   {png, "keep.Png", "keep.Png", true},
        };
        const QStringList there = ThereBeforeHtmlExport();
        for (const auto& row : rows) {
            const QString chosen = QString::fromLatin1(row.chosen);
            const QString image = QString::fromLatin1(row.image);
            QStringList asked;
            // The chosen name is asked about first, so the order depends on whether it is the
            // picture's. Names that are not there yet bring no question: choosing keep.JPEG asks
            // only about keep.htm, which needs a file system that tells it from keep.jpeg.
            const QStringList written =
                row.chosenIsImage ? QStringList{image, htm} : QStringList{htm, image};
            for (const QString& name : written)
                if (there.contains(name))
                    asked << name;
            QTest::addRow("%s mode, %s", PreviewExtension(row.format), row.chosen)
                << row.format << chosen << image << asked;
        }
    }
    void thePageNeverTakesAPicturesName() {
        QFETCH(int, format);
        QFETCH(QString, chosen);
        QFETCH(QString, image);
        QFETCH(QStringList, asked);
        QTemporaryDir dir;
        QDir base(dir.path());
        const QStringList there = ThereBeforeHtmlExport();
        // Each file holds its own name as text, so a later read shows whether it was touched.
        for (const QString& name : there)
            WriteAll(base.filePath(name), name.toLatin1());
        QTest::mouseClick(Bar()->GetFormatButton(format), Qt::LeftButton);
        SetFileChooser(
            [&](const FileChooserRequest&) { return QStringList{base.filePath(chosen)}; });
        CMessageRecorder messages;
        // Two answers are enough, as an export writes two files and asks about each at most once.
        messages.answers = {IDYES, IDYES};
        QTest::mouseClick(Bar()->GetExportHtmlButton(), Qt::LeftButton);

        std::vector<std::string> questions;
        for (const QString& name : asked)
            questions.push_back(name.toStdString() +
                                " already exists.\nDo you want to replace it?");
        QCOMPARE(messages.texts, questions);
        const QString page = QStringLiteral("keep.htm");
        QStringList files = there;
        // The folder may gain the image and nothing else. A page written under a name of its own
        // or a leftover temporary file would make the listing differ.
        if (!files.contains(image))
            files << image;
        files.sort();
        QCOMPARE(base.entryList(QDir::Files, QDir::Name), files);
        for (const QString& name : there)
            if (name != page && name != image)
                QCOMPARE(ReadAll(base.filePath(name)), name.toLatin1());
        // The first bytes show that the image was really written in the chosen format; the text
        // put there before would not begin like that.
        const QByteArray magic = format == kPreviewGif   ? QByteArray("GIF8")
                                 : format == kPreviewPng ? QByteArray("\x89PNG")
                                                         : QByteArray("\xFF\xD8");
        QVERIFY(ReadAll(base.filePath(image)).startsWith(magic));
        const QByteArray text = ReadAll(base.filePath(page));
        QVERIFY(text.startsWith("<html>"));
        const QUrl resolved =
            QUrl::fromLocalFile(base.filePath(page)).resolved(QUrl(ImageSource(text)));
        QCOMPARE(resolved.toLocalFile(), base.filePath(image));
    }

    // The question is about the page alone, as no image is there yet. After Yes the image is
    // written first and then the page fails, so banner.gif remains while the folder and the file
    // in it are untouched.
    void aPageThatCannotBeWrittenIsReported() {
        QTemporaryDir dir;
        // A folder stands where the page should go: it cannot be replaced.
        const QString pagePath = dir.filePath("banner.htm");
        QVERIFY(QDir().mkdir(pagePath));
        WriteAll(pagePath + "/keep.txt", "kept");
        SetFileChooser([&](const FileChooserRequest&) { return QStringList{pagePath}; });
        CMessageRecorder messages;
        messages.answers = {IDYES};
        QTest::mouseClick(Bar()->GetExportHtmlButton(), Qt::LeftButton);
        QCOMPARE(messages.texts, (std::vector<std::string>{
                                     "banner.htm already exists.\nDo you want to replace it?",
                                     "Creating file \"banner.htm\" failed!\nIt is a folder."}));
        QCOMPARE(messages.flags.back(), UINT(MB_ICONSTOP));
        QCOMPARE(ReadAll(pagePath + "/keep.txt"), QByteArray("kept"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"banner.gif"});
    }

    // Here the folder stands where the image should go. Since the image comes first, its failure
    // ends the export and no page is left behind that would link to nothing. The message is read
    // from the end because the question about replacing comes before it.
    void theExportNamesTheFailedImage() {
        QTemporaryDir dir;
        const QString pagePath = dir.filePath("banner.htm");
        QVERIFY(QDir().mkdir(dir.filePath("banner.png")));
        SetFileChooser([&](const FileChooserRequest&) { return QStringList{pagePath}; });
        QTest::mouseClick(Bar()->GetFormatButton(kPreviewPng), Qt::LeftButton);
        CMessageRecorder messages;
        messages.answers = {IDYES};
        QTest::mouseClick(Bar()->GetExportHtmlButton(), Qt::LeftButton);
        QCOMPARE(messages.texts.back(),
                 std::string("Saving the active frame to file \"banner.png\" failed!\n"
                             "It is a folder."));
        QVERIFY(!QFileInfo::exists(pagePath));
    }

private:
    CPreviewImageDlgBar* Bar() const { return m_pWindow->GetDlgBar(); }
    CPreviewImageView* View() const { return m_pWindow->GetPreviewView(); }
    // Gives null while the page of another format is shown, so callers have to be on GIF first.
    QWidget* GifPage() const { return qobject_cast<CGifCompressionPage*>(Bar()->GetOptionPage()); }

    // Declared before the window, so that the window is also destroyed first if cleanup() has not
    // run.
    std::unique_ptr<SDocSession> m_pSession;
    std::unique_ptr<CPreviewImageFrameWnd> m_pWindow;
    CCommandRouter* m_pRouter = nullptr;
    std::vector<CAnimFrame*> m_Frames;
};

VANTORA_QTEST(PreviewTabTest)
#include "PreviewTabTest.moc"
