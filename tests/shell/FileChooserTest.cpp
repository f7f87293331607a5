// The program's own file dialog: every detail column shows whole, and the dialog opens at the
// size the user gave it last.
#include "widgets/FileChooser.h"
#include "common/QtTestRegistry.h"
#include "model/app/VantoraApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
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
};

VANTORA_QTEST(FileChooserTest)
#include "FileChooserTest.moc"
