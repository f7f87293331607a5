// The program's own file dialog: every detail column shows whole, the dialog opens at the size
// the user gave it last, a typed name with quotes is one name, and each dialog opens in the
// project's folder or the one last used for its kind of file, never in one that is gone.
#include "ShellTestSupport.h"

#include "animation/ui/PreviewImageDlgBar.h"
#include "animation/ui/PreviewImageFrameWnd.h"
#include "common/QtTestRegistry.h"
#include "model/app/VantoraApp.h"
#include "shell/VantoraView.h"
#include "widgets/CommandIds.h"
#include "widgets/FileChooser.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace {

// Runs the look on the next file dialog once it shows and its folder has loaded, then closes
// the dialog without a choice. Call before the dialog opens.
void LookIntoFileDialog(std::function<void(QFileDialog&, QTreeView&)> look) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, look] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* view = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
        if (!view || !view->isVisible() || view->model()->rowCount(view->rootIndex()) < 3)
            return;
        poll->stop();
        poll->deleteLater();
        look(*dialog, *view);
        dialog->reject();
    });
    poll->start();
}

// Runs the answer on the next file dialog once it shows; the dialog stays as the answer leaves it.
void AnswerFileDialog(std::function<void(QFileDialog&)> answer) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
    });
    poll->start();
}

// The first path each dialog of the program proposes, cancelled at once.
QStringList FirstDialogPaths(CShellSession& session) {
    QStringList paths;
    CPreviewImageDlgBar* preview = session.Frame()->GetMainView()->GetPreviewFrame()->GetDlgBar();
    const std::function<void()> routes[] = {
        [&] { session.Router().Execute(ID_FILE_SAVE_AS); },
        [&] { session.Router().Execute(ID_FILE_OPEN); },
        [&] { session.Router().Execute(ID_EXPORT_GIF); },
        [&] { session.Router().Execute(ID_EXPORT_PNG); },
        [&] { preview->GetExportHtmlButton()->click(); },
        [&] { session.Router().Execute(ID_ADD_IMAGE_OBJECT); },
        [&] { session.Router().Execute(ID_ADD_FRAMES_FROM_FILES); },
    };
    for (const auto& route : routes) {
        SFileAnswers files;
        route();
        paths << (files.requests.size() == 1
                      ? files.requests[0].initialPath
                      : QStringLiteral("%1 dialogs").arg(files.requests.size()));
    }
    return paths;
}

} // namespace

class FileChooserTest : public QObject {
    Q_OBJECT
private slots:
    void columnsShowWholeAndTheSizeIsKept() {
        CVantoraApp app;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Folder")));
        for (const char* name : {"spring sale banner.png", "a.vtb", "backup.tar.gz"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\x89PNG\r\n\x1a\n", 8);
        }
        FileChooserRequest request;
        request.caption = QStringLiteral("Open");
        request.initialPath = dir.path() + QLatin1Char('/');
        request.filters = {QStringLiteral("All Files (*)")};

        const QSize screen = QApplication::primaryScreen()->availableGeometry().size();
        const QSize kept = QSize(700, 460).boundedTo(screen);
        bool looked = false;
        LookIntoFileDialog([&](QFileDialog& dialog, QTreeView& view) {
            looked = true;
            // Wide at first, as far as the screen allows.
            QCOMPARE(dialog.size(), QSize(880, 540).boundedTo(screen));
            QHeaderView* header = view.header();
            const QAbstractItemView& items = view; // the width its texts need is public there
            for (int column = 0; column < 4; ++column)
                QVERIFY2(header->sectionSize(column) >= items.sizeHintForColumn(column),
                         qPrintable(QStringLiteral("column %1: %2 of %3")
                                        .arg(column)
                                        .arg(header->sectionSize(column))
                                        .arg(items.sizeHintForColumn(column))));
            QVERIFY(!view.horizontalScrollBar()->isVisible());
            dialog.resize(kept);
        });
        QVERIFY(ChooseFiles(request).isEmpty());
        QVERIFY(looked);
        QCOMPARE(QSize(app.m_nFileDialogWidth, app.m_nFileDialogHeight), kept);

        // The next dialog, of any kind, opens at the size the user left.
        looked = false;
        request.mode = FileChooserRequest::SaveFile;
        LookIntoFileDialog([&](QFileDialog& dialog, QTreeView&) {
            looked = true;
            QCOMPARE(dialog.size(), kept);
        });
        QVERIFY(ChooseFiles(request).isEmpty());
        QVERIFY(looked);
    }

    // Where one name is asked for, quotes are part of it: the name is checked as any other and
    // chosen whole, where it was typed.
    void aNameWithQuotesIsOneName() {
        CVantoraApp app;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub dir")));
        const QString sub = dir.filePath(QStringLiteral("sub dir"));
        for (const char* name : {"\"old\" one.vtb", "pic \"2\".png"}) {
            QFile file(sub + QLatin1Char('/') + QString::fromUtf8(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        using B = QMessageBox;
        const struct {
            FileChooserRequest::Mode mode;
            QString typed;
            bool byButton; // else by Return in the name line
            QList<B::StandardButton> answers;
            QString chosen; // empty: still open after the answers
            QStringList messages;
        } cases[] = {
            {FileChooserRequest::SaveFile,
             sub + "/Q3 \"final\" banner.vtb",
             false,
             {},
             sub + "/Q3 \"final\" banner.vtb",
             {}},
            {FileChooserRequest::SaveFile,
             "Q3 \"draft\"",
             true,
             {},
             dir.filePath("Q3 \"draft\".vtb"),
             {}},
            {FileChooserRequest::SaveFile,
             "sub dir/\"old\" one.vtb",
             false,
             {B::No, B::Yes},
             sub + "/\"old\" one.vtb",
             {"\"old\" one.vtb already exists.\nDo you want to replace it?",
              "\"old\" one.vtb already exists.\nDo you want to replace it?"}},
            {FileChooserRequest::OpenFile,
             "sub dir/pic \"2\".png",
             true,
             {},
             sub + "/pic \"2\".png",
             {}},
            {FileChooserRequest::OpenFile,
             "\"gone\".png",
             false,
             {B::Ok},
             {},
             {"\"gone\".png\nFile not found.\nPlease verify the correct file name was given."}},
        };
        for (const auto& c : cases) {
            FileChooserRequest request;
            request.mode = c.mode;
            request.caption = QStringLiteral("Name");
            request.initialPath = dir.path();
            request.defaultSuffix = QStringLiteral("vtb");
            int accepted = 0;
            request.accepted = [&accepted](QFileDialog&) { ++accepted; };
            CMessageBoxAnswerer boxes;
            for (B::StandardButton answer : c.answers)
                boxes.Queue(answer);
            AnswerFileDialog([&](QFileDialog& dialog) {
                auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                QPushButton* button = buttons->button(c.mode == FileChooserRequest::SaveFile
                                                          ? QDialogButtonBox::Save
                                                          : QDialogButtonBox::Open);
                edit->setFocus();
                edit->setText(c.typed);
                for (int tries = 0; tries < std::max<qsizetype>(1, c.answers.size()); ++tries) {
                    if (!dialog.isVisible())
                        break;
                    if (c.byButton)
                        QTest::mouseClick(button, Qt::LeftButton);
                    else
                        QTest::keyClick(edit, Qt::Key_Return);
                }
                if (dialog.isVisible())
                    dialog.reject();
            });
            const QStringList chosen = ChooseFiles(request);
            QCOMPARE(chosen, c.chosen.isEmpty() ? QStringList() : QStringList{c.chosen});
            QCOMPARE(accepted, c.chosen.isEmpty() ? 0 : 1);
            QCOMPARE(boxes.m_Texts, c.messages);
        }
    }

    // Each dialog opens in the saved project's folder; without one, in the folder last chosen
    // for its kind of file, kept through a restart; else in the home folder.
    void dialogsOpenInTheProjectFolderElseTheLastOfTheirKind() {
        CTempSettings settings;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString projects = dir.filePath(QStringLiteral("projects"));
        const QString exports = dir.filePath(QStringLiteral("exports"));
        const QString pictures = dir.filePath(QStringLiteral("pictures"));
        QVERIFY(QDir().mkpath(projects) && QDir().mkpath(exports) && QDir().mkpath(pictures));
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(pictures + "/red.png"));
        const QString home = QDir::homePath();
        auto in = [](const QString& folder, const QString& names) {
            QStringList paths;
            for (const QString& name : names.split(QLatin1Char(',')))
                paths << (name.isEmpty() ? folder : folder + QLatin1Char('/') + name);
            return paths;
        };
        // Save As, Open, GIF, PNG, web page; then the picture dialogs.
        const QString untitled =
            QStringLiteral("Untitled.vtb,,Untitled.gif,Untitled.png,Untitled.htm");
        // An untitled banner after projects were saved in one folder, exports in another and a
        // picture taken from a third.
        const QStringList fresh =
            in(projects, QStringLiteral("Untitled.vtb,")) +
            in(exports, QStringLiteral("Untitled.gif,Untitled.png,Untitled.htm")) +
            QStringList{pictures, pictures};
        {
            CShellSession session;
            QVERIFY(session.Started());
            QCOMPARE(FirstDialogPaths(session), in(home, untitled + ",,"));

            {
                SFileAnswers answer({projects + "/first.vtb"});
                session.Router().Execute(ID_FILE_SAVE_AS);
            }
            const QStringList inProject =
                in(projects, QStringLiteral("first.vtb,,first.gif,first.png,first.htm,,"));
            QCOMPARE(FirstDialogPaths(session), inProject);
            // A picture exported elsewhere: the saved project's folder still comes first.
            {
                SFileAnswers answer({exports + "/still.png"});
                session.Router().Execute(ID_EXPORT_PNG);
            }
            QVERIFY(QFileInfo::exists(exports + "/still.png"));
            QCOMPARE(FirstDialogPaths(session), inProject);
            {
                SFileAnswers answer({pictures + "/red.png"});
                session.Router().Execute(ID_ADD_IMAGE_OBJECT);
            }
            QCOMPARE(session.Doc()->GetFrame(0)->m_ObjList.GetCount(), 1);
            session.Router().Execute(ID_FILE_SAVE);
            QCOMPARE(FirstDialogPaths(session), inProject);

            session.Router().Execute(ID_FILE_NEW);
            QCOMPARE(session.Doc()->GetPathName(), std::string());
            QCOMPARE(FirstDialogPaths(session), fresh);
            session.Router().Execute(ID_APP_EXIT);
            session.Exit();
        }
        QCOMPARE(CTempSettings::Open()->value("FileDialog/ProjectFolder").toString(), projects);
        QCOMPARE(CTempSettings::Open()->value("FileDialog/ExportFolder").toString(), exports);
        QCOMPARE(CTempSettings::Open()->value("FileDialog/PictureFolder").toString(), pictures);
        CShellSession restarted;
        QVERIFY(restarted.Started());
        QCOMPARE(FirstDialogPaths(restarted), fresh);

        // A remembered folder that is gone leaves its dialogs in the home folder.
        QVERIFY(QDir(exports).removeRecursively());
        const QStringList exportsGone =
            in(projects, QStringLiteral("Untitled.vtb,")) +
            in(home, QStringLiteral("Untitled.gif,Untitled.png,Untitled.htm")) +
            QStringList{pictures, pictures};
        QCOMPARE(FirstDialogPaths(restarted), exportsGone);

        // A project opened without a dialog (the recent list, the command line) leads them all.
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QFile::copy(projects + "/first.vtb", elsewhere + "/second.vtb"));
        GetAppShell()->OpenDocumentFile((elsewhere + "/second.vtb").toStdString());
        QCOMPARE(FirstDialogPaths(restarted),
                 in(elsewhere, QStringLiteral("second.vtb,,second.gif,second.png,second.htm,,")));
    }

    // A proposed path whose folder is gone (the saved project's, removed since) is proposed by
    // its name alone, in the home folder, as a remembered folder that is gone leaves it.
    void aProposedPathWhoseFolderIsGoneGoesHome() {
        CTempSettings settings;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString gone = dir.filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkpath(gone));
        CShellSession session;
        QVERIFY(session.Started());
        {
            SFileAnswers answer({gone + "/first.vtb"});
            session.Router().Execute(ID_FILE_SAVE_AS);
        }
        QCOMPARE(QString::fromStdString(session.Doc()->GetPathName()), gone + "/first.vtb");
        QVERIFY(QDir(gone).removeRecursively());
        const QString home = QDir::homePath() + QLatin1Char('/');
        QCOMPARE(FirstDialogPaths(session),
                 (QStringList{home + "first.vtb", QDir::homePath(), home + "first.gif",
                              home + "first.png", home + "first.htm", QDir::homePath(),
                              QDir::homePath()}));
    }
};

VANTORA_QTEST(FileChooserTest)
#include "FileChooserTest.moc"
