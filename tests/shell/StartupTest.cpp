// Start-up and shut-down as main() runs them: the window, the settings, the command line, the
// recent files and the prompts of the File commands.
#include "ShellTestSupport.h"
#include "common/UrlCatcher.h"

#include "animation/ui/AnimationViewBar.h"
#include "common/FullDisk.h"
#include "common/QtTestRegistry.h"
#include "properties/EditPropertiesBar.h"
#include "qel/controls/QELHyperLink.h"
#include "shell/AboutDlg.h"
#include "shell/PresetedObjectsBar.h"
#include "shell/ProgressStatusBar.h"
#include "shell/VantoraView.h"
#include "widgets/CommandIds.h"
#include "widgets/FileChooser.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QUrl>

#include <csignal>

#include <sys/resource.h>

namespace {

// Collects the top-level titles in bar order with their '&' mnemonics kept, so one list comparison
// checks wording, order and shortcut letters together. "F&rame" and "Frame" would not compare
// equal.
QStringList MenuTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* action : bar->actions())
        titles << action->text();
    return titles;
}

// The environment of the built program started by a test: offscreen, with settings of its own.
QProcessEnvironment BuiltProgramEnvironment(const QTemporaryDir& config) {
    // The child inherits the system environment, so paths it needs to run stay set. An insert
    // replaces an inherited variable of the same name.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Just the path is stored here. The caller owns the directory and must keep it until the
    // program has ended.
    env.insert("XDG_CONFIG_HOME", config.path());
    // Replaces an inherited ASAN_OPTIONS value as a whole. In a build with AddressSanitizer it
    // turns off the leak check at exit; other builds ignore the variable.
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    return env;
}

} // namespace

// Most tests run the program inside the test process: temporary settings are declared first, then
// a session on top of them, so destruction in reverse order ends the session before its settings
// go. Commands are triggered through the router, while scoped helpers answer the file dialogs and
// message boxes that come up inside a trigger. Two tests start the built program as a child
// process instead, because they check how the process itself survives.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void startsAsMainDoes() {
        CTempSettings settings;
        // The temporary settings object is destroyed at the end of this statement, which writes
        // the value out before the session reads it.
        CTempSettings::Open()->setValue("Default/NewBannerWidth", 2001);
        CShellSession session;
        QVERIFY(session.Started());
        CMainFrame* frame = session.Frame();
        // Dock areas and bar geometry are compared below, and the layout can be relied on once the
        // window has really been shown.
        QVERIFY(QTest::qWaitForWindowExposed(frame));

        QCOMPARE(frame->windowTitle(), QStringLiteral("Untitled - Vantora"));
        // The stored 2001 is not taken over: the default 468 stands in the program, and the first
        // banner is made with that width.
        QCOMPARE(session.App().m_nNewBannerWidth, 468);
        QCOMPARE(session.Doc()->m_nWidth, 468);
        QCOMPARE(session.Doc()->GetFrameCount(), 1);
        QCOMPARE(MenuTitles(frame->menuBar()),
                 (QStringList{"&File", "&Edit", "&View", "&Object", "F&rame", "Effe&ct", "&Help"}));
        QTabBar* tabs = frame->GetMainView()->tabBar();
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Compose"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Effects"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Preview"));
        QCOMPARE(frame->dockWidgetArea(frame->GetFramesBar()), Qt::LeftDockWidgetArea);
        QCOMPARE(frame->dockWidgetArea(frame->GetPresetObjectsBar()), Qt::RightDockWidgetArea);
        QCOMPARE(frame->dockWidgetArea(frame->GetPropertiesBar()), Qt::BottomDockWidgetArea);
        QCOMPARE(frame->GetPropertiesBar()->windowTitle(), QStringLiteral("Object Properties"));
        QCOMPARE(frame->GetPresetObjectsBar()->windowTitle(), QStringLiteral("Preset Objects"));
        QCOMPARE(frame->GetFramesBar()->GetTabs()->tabText(0), QStringLiteral("Frames List"));
        // The bottom bar lies between the side bars, which run the full height.
        QVERIFY(frame->GetPropertiesBar()->geometry().left() >
                frame->GetFramesBar()->geometry().right());
        QVERIFY(frame->GetPropertiesBar()->geometry().right() <
                frame->GetPresetObjectsBar()->geometry().left());
        QCOMPARE(frame->GetStatusBar()->GetPaneText(), QStringLiteral("Ready"));
        // Renders the window into a picture in the build directory, overwriting that of an earlier
        // run. save() returns false if the file cannot be written, which fails the test.
        QVERIFY(frame->grab().save(QStringLiteral(VANTORA_BINARY_DIR "/shell-main-window.png")));
    }

    void exitWritesEverySetting() {
        CTempSettings settings;
        CShellSession session;
        QVERIFY(session.Started());
        // These two values change in memory alone. Finding 42 and 0x123456 in the store later
        // proves that the exit writes the current values, not those read at the start.
        session.App().m_nGeneratedFramesCount = 42;
        session.App().m_crFillColor = 0x123456;
        session.Router().Action(ID_APP_EXIT)->trigger();
        QVERIFY(!session.Frame()->isVisible());
        QCOMPARE(session.Exit(), 0);

        // The store is opened after Exit() has returned, so it shows what the shut-down left. The
        // group stays open, so both childKeys() and the value() calls below use bare names under
        // "Default".
        auto stored = CTempSettings::Open();
        stored->beginGroup("Default");
        QStringList keys = stored->childKeys();
        // Both lists are sorted because the order of the keys is not what is tested. Comparing
        // whole lists catches an extra key as well as a missing one.
        keys.sort();
        QStringList expected{"PreviewPic",
                             "UndoMaxTimes",
                             "NewBannerWidth",
                             "NewBannerHeight",
                             "NewBannerFilledSolidColor",
                             "NewBannerShapeStyle",
                             "RenderEffectIndex",
                             "GeneratedFramesCount",
                             "GeneratedFramesDelay",
                             "GeneratedKeyFrameDelay",
                             "FilledColor",
                             "StrokenColor"};
        expected.sort();
        QCOMPARE(keys, expected);
        QCOMPARE(stored->value("GeneratedFramesCount").toInt(), 42);
        QCOMPARE(stored->value("FilledColor").toInt(), 0x123456);
        // This width was neither stored before nor changed by the test, so defaults are written
        // out too.
        QCOMPARE(stored->value("NewBannerWidth").toInt(), 468);
    }

    void settingsThatAreNotIntegersReadAsDefaults() {
        CTempSettings settings;
        auto stored = CTempSettings::Open();
        // Three texts for integer settings: "many" is no number and "90.5" is no integer, so both
        // give way to the defaults, 52 and 60. "12" is text as well but reads as the integer 12,
        // so being stored as a string is no reason to refuse a value.
        stored->setValue("Default/UndoMaxTimes", "many");
        stored->setValue("Default/NewBannerHeight", "90.5");
        stored->setValue("Default/GeneratedFramesCount", "12");
        // Destroying the settings object writes its pending values, which has to happen before the
        // session below reads them.
        stored.reset();
        CShellSession session;
        QCOMPARE(session.App().m_nUndoMaxTimes, 52);
        QCOMPARE(session.App().m_nNewBannerHeight, 60);
        QCOMPARE(session.App().m_nGeneratedFramesCount, 12);
    }

    void aHiddenBarIsBackAtTheNextStart() {
        CTempSettings settings;
        {
            // The braces end the first session before the second one starts. Both use the same
            // temporary settings, so a bar state saved at exit would show up in the second.
            CShellSession session;
            // One bar is closed and another is floated, which covers two ways a user can change
            // the layout. Neither may carry over to the next start.
            session.Frame()->GetPresetObjectsBar()->close();
            session.Frame()->GetFramesBar()->setFloating(true);
            session.Router().Action(ID_APP_EXIT)->trigger();
        }
        CShellSession session;
        QVERIFY(!session.Frame()->GetPresetObjectsBar()->isHidden());
        QVERIFY(!session.Frame()->GetFramesBar()->isFloating());
        QVERIFY(session.Frame()->IsPresetObjectsBarVisible());
    }

    // A mistyped path on the command line is named and the program goes on with a new banner;
    // so does a path through a file where a folder should be.
    void aMissingCommandLineFileIsNamedAndANewBannerStays() {
        CTempSettings settings;
        QTemporaryDir dir;
        // An ordinary file used as a folder: for "plain/in.vtb" the system reports a different
        // error than for a name that is simply absent, yet the same message is expected.
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        for (const QString& path : {dir.filePath("missing.vtb"), dir.filePath("plain/in.vtb")}) {
            // The answerer has to exist before the session, since the box comes up while the
            // session is being constructed.
            CMessageBoxAnswerer boxes;
            bool windowShown = false;
            // Notes whether the main window was visible at the moment of the box; a check after
            // the start could not tell the order. The flag starts as false, so it also fails the
            // test if no box appears. The window pointer is tested first because it may still be
            // null.
            boxes.m_onBox = [&](QMessageBox&) {
                windowShown = AfxGetMainWnd() && AfxGetMainWnd()->isVisible();
            };
            CShellSession session({path.toStdString()});
            QVERIFY(session.Started());
            // Comparing the whole list also proves that exactly one box was shown.
            QCOMPARE(boxes.m_Texts, QStringList{"The file '" + path + "' does not exist."});
            QCOMPARE(boxes.m_Captions, QStringList{"Morlenta Vantora"});
            QVERIFY(windowShown);
            QVERIFY(session.Frame()->isVisible());
            QCOMPARE(session.Doc()->GetTitle(), std::string("Untitled"));
            QCOMPARE(session.Doc()->GetFrameCount(), 1);
            QCOMPARE(session.Frame()->windowTitle(), QStringLiteral("Untitled - Vantora"));
            // A path that could not be opened must not enter the recent files.
            QCOMPARE(GetAppShell()->GetRecentFiles().GetSize(), size_t(0));
        }
    }

    // The window shows before a project named on the command line is read: one that does not
    // read says so over it, and a new banner stays.
    void theWindowShowsBeforeTheCommandLineProjectIsRead() {
        CTempSettings settings;
        QTemporaryDir dir;
        const QString path = dir.filePath("broken.vtb");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file exists, so the missing-file check lets it through and the failure comes from
        // reading its content. The message then gives the bare name 'broken.vtb', where the one
        // for a missing file gives the full path.
        file.write("VTB#3002, then nothing of a banner");
        file.close();
        CMessageBoxAnswerer boxes;
        bool windowShown = false;
        boxes.m_onBox = [&](QMessageBox&) {
            windowShown = AfxGetMainWnd() && AfxGetMainWnd()->isVisible();
        };
        // The load runs inside this constructor, so the answerer and its hook are set up above it.
        CShellSession session({path.toStdString()});
        QCOMPARE(boxes.m_Texts, QStringList{"Loading the project from file 'broken.vtb' failed!"});
        QVERIFY(windowShown);
        QVERIFY(session.Started());
        QCOMPARE(session.Doc()->GetTitle(), std::string("Untitled"));
    }

    void aProjectNamedOnTheCommandLineOpens() {
        CTempSettings settings;
        QTemporaryDir dir;
        const QString path = dir.filePath("banner.vtb");
        {
            // The first session makes a real project through Save As and ends with the braces, so
            // the second one has to get it from the disk.
            CShellSession session;
            // The answer must stay in scope while the command is triggered, because Save As asks
            // for its path during that call.
            SFileAnswers answer({path});
            session.Router().Action(ID_FILE_SAVE_AS)->trigger();
            QCOMPARE(session.Frame()->windowTitle(), QStringLiteral("banner.vtb - Vantora"));
        }
        CShellSession session({path.toStdString()});
        QVERIFY(session.Started());
        // The document keeps the full path, while the window title shows the file name alone.
        QCOMPARE(session.Doc()->GetPathName(), path.toStdString());
        QCOMPARE(session.Frame()->windowTitle(), QStringLiteral("banner.vtb - Vantora"));
    }

    // Save As, New, then the recent list reopens the project; a file gone since is reported
    // and leaves the list.
    void recentFilesReopenAndForgetGoneFiles() {
        CTempSettings settings;
        QTemporaryDir dir;
        const QString first = dir.filePath("first.vtb");
        const QString second = dir.filePath("second.vtb");
        CShellSession session;
        CCommandRouter& router = session.Router();
        {
            SFileAnswers answer({first});
            router.Action(ID_FILE_SAVE_AS)->trigger();
        }
        // The save showed its progress and left the status bar as it was.
        QCOMPARE(session.Frame()->GetStatusBar()->GetPaneText(), QStringLiteral("Ready"));
        QVERIFY(!session.Frame()->GetStatusBar()->IsProgressActive());
        {
            // The later save goes to the top, so the list now reads second, first. That is why the
            // first menu item must end in "second.vtb" below.
            SFileAnswers answer({second});
            router.Action(ID_FILE_SAVE_AS)->trigger();
        }
        router.Action(ID_FILE_NEW)->trigger();
        QCOMPARE(session.Frame()->windowTitle(), QStringLiteral("Untitled - Vantora"));
        QAction* recent1 = router.Action(ID_FILE_MRU_FILE1);
        QAction* recent2 = router.Action(ID_FILE_MRU_FILE1 + 1);
        QVERIFY(recent1->isVisible() && recent2->isVisible());
        QVERIFY(!router.Action(ID_FILE_MRU_FILE1 + 2)->isVisible());
        QVERIFY(recent1->text().endsWith("second.vtb"));
        // The placeholder item gives way as soon as the list has an entry.
        QVERIFY(!session.Frame()->GetEmptyRecentListItem()->isVisible());

        // Opens first.vtb from the second place and thereby moves it to the top: second, first
        // becomes first, second.
        recent2->trigger();
        QCOMPARE(session.Doc()->GetPathName(), first.toStdString());
        QVERIFY(router.Action(ID_FILE_MRU_FILE1)->text().endsWith("first.vtb"));

        // second.vtb now stands in the second place, so the item triggered next points to a file
        // that is gone.
        QVERIFY(QFile::remove(second));
        CMessageBoxAnswerer boxes;
        router.Action(ID_FILE_MRU_FILE1 + 1)->trigger();
        QCOMPARE(boxes.m_Texts, QStringList{"The file '" + second + "' does not exist."});
        QCOMPARE(GetAppShell()->GetRecentFiles().GetSize(), size_t(1));
        QVERIFY(!router.Action(ID_FILE_MRU_FILE1 + 1)->isVisible());
        // The failed open leaves the project that was open before in place.
        QCOMPARE(session.Doc()->GetPathName(), first.toStdString());

        // The recent list is written during shut-down, so it is read back after this call.
        session.Exit();
        auto stored = CTempSettings::Open();
        QCOMPARE(stored->value("Recent File List/File1").toString(), first);
        // A key that is absent gives an empty string here, so this proves that the removed entry
        // was not stored.
        QCOMPARE(stored->value("Recent File List/File2").toString(), QString());
    }

    // A project damaged since it was saved says so from the recent list and leaves it; the new
    // banner in its place is untitled.
    void aDamagedRecentProjectLeavesTheList() {
        CTempSettings settings;
        QTemporaryDir dir;
        const QString path = dir.filePath("damaged.vtb");
        CShellSession session;
        CCommandRouter& router = session.Router();
        {
            SFileAnswers answer({path});
            router.Action(ID_FILE_SAVE_AS)->trigger();
        }
        router.Action(ID_FILE_NEW)->trigger();
        QCOMPARE(GetAppShell()->GetRecentFiles().GetSize(), size_t(1));
        QFile file(path);
        // WriteOnly truncates the file, so nothing of the saved project remains behind the text
        // written here.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("VTB#3002, then nothing of a banner");
        file.close();

        CMessageBoxAnswerer boxes;
        router.Action(ID_FILE_MRU_FILE1)->trigger();
        QCOMPARE(boxes.m_Texts, QStringList{"Loading the project from file 'damaged.vtb' failed!"});
        // The file still exists, but a failed load removes the entry just as a missing file does.
        // The list had one entry, so it is empty now and the placeholder item shows again.
        QCOMPARE(GetAppShell()->GetRecentFiles().GetSize(), size_t(0));
        QVERIFY(!router.Action(ID_FILE_MRU_FILE1)->isVisible());
        QVERIFY(session.Frame()->GetEmptyRecentListItem()->isVisible());
        QCOMPARE(session.Doc()->GetTitle(), std::string("Untitled"));
        QCOMPARE(session.Doc()->GetFrameCount(), 1);
    }

    // "Save changes to <title>?": Cancel keeps everything, No goes on without saving, Yes saves.
    void aModifiedBannerAsksBeforeItGoes() {
        CTempSettings settings;
        QTemporaryDir dir;
        const QString path = dir.filePath("kept.vtb");
        CShellSession session;
        CCommandRouter& router = session.Router();
        // This pointer is used again after File New, so the command must reset this document
        // object and not replace it.
        CVantoraDoc* doc = session.Doc();
        doc->SetModifiedFlag(TRUE);
        // Kept to compare by address: after Cancel the very same frame must be there, not an equal
        // one built anew.
        CAnimFrame* frame = doc->GetFrame(0);

        CMessageBoxAnswerer boxes;
        // The answer is queued before the command because the box opens inside trigger(), which
        // returns once the box has been answered.
        boxes.Queue(QMessageBox::Cancel);
        router.Action(ID_FILE_NEW)->trigger();
        QCOMPARE(boxes.m_Texts, QStringList{"Save changes to Untitled?"});
        QCOMPARE(doc->GetFrame(0), frame);
        QVERIFY(doc->IsModified());

        // Cancel must stop an exit as well, so the window stays visible.
        boxes.Queue(QMessageBox::Cancel);
        router.Action(ID_APP_EXIT)->trigger();
        QVERIFY(session.Frame()->isVisible());

        // Yes on an untitled banner also needs a file name, which the file answer below supplies.
        // After the save the New goes on, so the title is "Untitled" again although kept.vtb
        // exists.
        boxes.Queue(QMessageBox::Yes);
        {
            SFileAnswers answer({path});
            router.Action(ID_FILE_NEW)->trigger();
        }
        QVERIFY(QFile::exists(path));
        QVERIFY(!doc->IsModified());
        QCOMPARE(session.Frame()->windowTitle(), QStringLiteral("Untitled - Vantora"));

        // The New above cleared the flag; unless it is set again, the exit would have nothing to
        // ask about.
        doc->SetModifiedFlag(TRUE);
        boxes.Queue(QMessageBox::No);
        router.Action(ID_APP_EXIT)->trigger();
        QVERIFY(!session.Frame()->isVisible());
        // Four questions in all: New with Cancel, Exit with Cancel, New with Yes, Exit with No.
        // One more box, such as a report of a failed save, would make it five.
        QCOMPARE(boxes.m_Texts.size(), 4);
    }

    void aDropOpensTheFirstLocalFile() {
        QMimeData mime;
        // The web address is passed over although it comes first, and of the two local files the
        // earlier one wins. The lookup needs no running session.
        mime.setUrls({QUrl("https://example.com/a.vtb"), QUrl::fromLocalFile("/tmp/b.vtb"),
                      QUrl::fromLocalFile("/tmp/c.vtb")});
        QCOMPARE(FirstDroppedFile(&mime), std::string("/tmp/b.vtb"));
        QMimeData remoteOnly;
        remoteOnly.setUrls({QUrl("https://example.com/a.vtb")});
        QCOMPARE(FirstDroppedFile(&remoteOnly), std::string());
        QMimeData text;
        // Plain text that looks like a path is not a dropped file, so the result is empty.
        text.setText("/tmp/b.vtb");
        QCOMPARE(FirstDroppedFile(&text), std::string());

        CTempSettings settings;
        QTemporaryDir dir;
        const QString path = dir.filePath("dropped.vtb");
        CShellSession session;
        {
            SFileAnswers answer({path});
            session.Router().Action(ID_FILE_SAVE_AS)->trigger();
        }
        session.Router().Action(ID_FILE_NEW)->trigger();
        QMimeData dropped;
        // The event below holds a pointer to this data and does not own it, so the data is
        // declared first and outlives the event.
        dropped.setUrls({QUrl::fromLocalFile(path)});
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        // Straight to the window: the application delivers a drop only after a drag entered it.
        static_cast<QObject*>(session.Frame())->event(&drop);
        QVERIFY(drop.isAccepted());
        // Retries for a while, so the test also passes if the project is opened after the event
        // handler has returned.
        QTRY_COMPARE(session.Doc()->GetPathName(), path.toStdString());
    }

    void aboutShowsTheProgramAndItsMaker() {
        CTempSettings settings;
        CShellSession session;
        CUrlCatcher urls;
        // The timer function fills these and the test checks them after the dialog has closed. A
        // failed QVERIFY inside the lambda returns from the lambda only, and the flags starting as
        // false then make the checks below fail too.
        QStringList texts;
        QStringList links;
        bool okIsDefault = false;
        bool closedByReturn = false;
        // Set before the command because trigger() does not return while the modal dialog is open.
        // The timer fires in the dialog's own event loop.
        QTimer::singleShot(10, [&] {
            auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
            QVERIFY(about);
            for (const QLabel* label : about->findChildren<QLabel*>())
                texts << label->text();
            for (const CQELHyperLink* link : about->findChildren<CQELHyperLink*>())
                links << link->GetURL();
            okIsDefault =
                about->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isDefault();
            // Return goes where the keyboard is, as the user's would.
            QWidget* keys = about->focusWidget() ? about->focusWidget() : about;
            QTest::keyClick(keys, Qt::Key_Return);
            // Being hidden is not enough: the Accepted result shows that Return worked as OK and
            // not as a cancel.
            closedByReturn = !about->isVisible() && about->result() == QDialog::Accepted;
            // If Return did not close the dialog, this does, since the test would otherwise wait
            // in trigger() without end.
            if (about->isVisible())
                about->reject();
        });
        session.Router().Action(ID_APP_ABOUT)->trigger();
        QVERIFY(okIsDefault);
        QVERIFY(closedByReturn);
        // Return must press OK and not follow a link that happens to have the focus.
        QVERIFY(urls.m_Urls.isEmpty());
        const QString all = texts.join('|');
        QVERIFY2(all.contains("Version 3.00"), qPrintable(all));
        for (const char* label : {"Sales:", "Technical Support: ", "Contact author: ", "Home:"})
            QVERIFY2(texts.contains(label), label);
        QCOMPARE(links.size(), 4);
        // Each address shown must also pass the check that decides which links may be opened.
        for (const QString& link : links)
            QVERIFY2(CQELHyperLink::IsAllowedURL(QUrl(link)), qPrintable(link));
    }

    void theBuiltProgramStillRunsAfterFiveSeconds() {
        // Declared before the process, so the folder is removed after the process object is gone.
        QTemporaryDir config;
        QProcess program;
        QProcessEnvironment env = BuiltProgramEnvironment(config);
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VANTORA_BINARY_DIR "/app/vantora"), {});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        // Here a timeout is the good result: waitForFinished() returns false if the program is
        // still running after 5000 ms. If it ended sooner, its error output becomes the failure
        // message.
        QVERIFY2(!program.waitForFinished(5000), program.readAllStandardError().constData());
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        // Waits until the killed process is really gone, so that its QProcess is not destroyed
        // while it still runs.
        program.waitForFinished();
    }

    // Started as a shell starts it, under a file size limit that the project passes: a write
    // past the limit would end it by its signal, unless the start-up ignores that. The save
    // fails and says why, the program goes on, and nothing is left beside the project.
    void theBuiltProgramSaysASavePastTheSizeLimitAndGoesOn() {
        QTemporaryDir folder;
        const QString project = folder.filePath(QStringLiteral("work.vtb"));
        {
            // A session in this process writes the project and ends with the braces, before the
            // built program opens the file. The document is saved directly, so no file dialog
            // needs an answer.
            CTempSettings settings;
            CShellSession session;
            QVERIFY(session.Started());
            QVERIFY(session.Doc()->OnSaveDocument(project.toStdString()));
        }
        const std::filesystem::path onDisk = QFile::encodeName(project).toStdString();
        // The bytes before the failing save, kept to compare at the end and to derive the size
        // limit.
        const DiskBytes old = BytesOnDisk(onDisk);
        // Makes sure a real project was written; half of a nearly empty file would be no
        // meaningful limit.
        QVERIFY(old.size() > 100);

        QTemporaryDir config;
        QProcess program;
        QProcessEnvironment env = BuiltProgramEnvironment(config);
        // Qt loads the generic plugin named below while the program starts, which brings test code
        // into the built program without changing it.
        env.insert("QT_PLUGIN_PATH", VANTORA_BINARY_DIR "/tests/shell/plugins");
        env.insert("QT_QPA_GENERIC_PLUGINS", "vantorasave");
        program.setProcessEnvironment(env);
        // Half the project's size: 4000 bytes would give a limit of 2000, so writing the project
        // again has to run into it. Reading the existing file is not affected, as the limit
        // applies to writing.
        const rlim_t limit = rlim_t(old.size() / 2);
        // Runs in the child after the fork and before the program is loaded, so the test process
        // keeps its own limit and signal handling. The limit is captured by value.
        program.setChildProcessModifier([limit] {
            // An ignored signal stays ignored across exec. Resetting it here makes sure the
            // program cannot survive merely because the test runner ignored the signal.
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit lowered{};
            if (::getrlimit(RLIMIT_FSIZE, &lowered) == 0) {
                // Lowers the soft limit, which is the one enforced, and passes the hard limit back
                // as it was read.
                lowered.rlim_cur = limit;
                ::setrlimit(RLIMIT_FSIZE, &lowered);
            }
        });
        program.start(QStringLiteral(VANTORA_BINARY_DIR "/app/vantora"), {project});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        QByteArray said;
        const QDeadlineTimer deadline(120000);
        // Ends with the first of three events: the "idle" line, the end of the program, or two
        // minutes gone. Output is gathered across rounds because a line can arrive in pieces, and
        // each wait is at most 500 ms so the conditions are looked at again.
        while (!said.contains("idle\n") && program.state() == QProcess::Running &&
               !deadline.hasExpired()) {
            program.waitForReadyRead(500);
            said += program.readAllStandardOutput();
        }
        // Checked before the output, so that a program ended by the signal is reported as such and
        // not as a missing message.
        QVERIFY2(
            program.state() == QProcess::Running,
            qPrintable(QStringLiteral("the program ended (%1 %2): %3")
                           .arg(program.exitStatus() == QProcess::CrashExit ? "signal" : "status")
                           .arg(program.exitCode())
                           .arg(QString::fromLocal8Bit(program.readAllStandardError()))));
        QVERIFY2(said.contains("message: Saving the project to file 'work.vtb' failed!\n"
                               "It would pass the size limit for files.\n"),
                 said.constData());
        // One more second after the message, to catch a program that reports the failure and then
        // ends.
        QVERIFY(!program.waitForFinished(1000));
        program.kill();
        program.waitForFinished();
        // The folder must hold exactly one name, so a temporary file left by the failed save would
        // fail here.
        QCOMPARE(NamesOnDisk(onDisk.parent_path()), std::vector<std::string>{"work.vtb"});
        QVERIFY(BytesOnDisk(onDisk) == old);
    }
};

VANTORA_QTEST(StartupTest)
#include "StartupTest.moc"
