// The program's own file dialog: every detail column shows whole, the dialog opens at the size
// the user gave it last, and a typed name with quotes is one name.
#include "ShellTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/app/VantoraApp.h"
#include "widgets/FileChooser.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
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
};

VANTORA_QTEST(FileChooserTest)
#include "FileChooserTest.moc"
