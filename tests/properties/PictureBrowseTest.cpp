// Browse... for a picture on the fill's image page and on the bevel and texture bar: a file that
// cannot be read is named in a message, and the object keeps what it had, with no undo step;
// the dialog opens in the project's folder.
#include "PaintTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/app/VantoraApp.h"
#include "model/paint/RenderPaint.h"
#include "properties/BitmapFillWnd.h"
#include "properties/ShapeFillDlgBar.h"
#include "properties/TabFilledCtrl.h"
#include "properties/TextureDlgBar.h"
#include "shell/ShellTestSupport.h"

#include <QFile>
#include <QPushButton>

#include <functional>

namespace {

// A good file of the format cut to half its length.
QString WriteTruncated(const QTemporaryDir& dir, const QString& name, LONG format) {
    // A null string tells the caller that the file could not be prepared.
    const QString path = dir.filePath(name);
    if (!WriteImageFile(path, format, 40, 30, 0xFF2080C0))
        return {};
    QFile file(path);
    // ReadWrite keeps the existing bytes, where WriteOnly alone would empty the file on opening
    // and leave nothing to halve. The first half stays, so the file still begins like its format
    // but its data ends early.
    if (!file.open(QIODevice::ReadWrite) || !file.resize(file.size() / 2))
        return {};
    return path;
}

} // namespace

class PictureBrowseTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row, so both rows start with a new document and an untouched 40 x 30
    // shape. The session comes first because Place needs its document, and because its constructor
    // clears g_pCurrentObjItem, which is set here afterwards.
    void init() {
        m_pSession = std::make_unique<CPaintSession>();
        m_pItem = std::make_unique<CHeld<CObjItem>>(m_pSession->Place(NewShapeItem(40, 30)));
        g_pCurrentObjItem = m_pItem->get();
    }
    // Also runs when a check has failed and left the test early. The view must let go of the bar
    // before the bars are destroyed, or a later update would reload a deleted one. The item's
    // reference goes before the session that holds the document.
    void cleanup() {
        m_pSession->View().m_pBar = nullptr;
        m_pBars.clear();
        g_pCurrentObjItem = nullptr;
        m_pItem.reset();
        m_pSession.reset();
    }

    void anUnreadablePictureIsNamedAndChangesNothing_data() {
        // The value picks the branch in the test: "fill" takes the fill's image page, anything
        // else the texture bar.
        QTest::addColumn<QString>("picker");
        QTest::newRow("fill image") << "fill";
        QTest::newRow("texture") << "texture";
    }
    void anUnreadablePictureIsNamedAndChangesNothing() {
        QFETCH(QString, picker);
        QTemporaryDir dir;
        // Two files that exist but break off, and one name that is never written.
        const QStringList damaged = {
            WriteTruncated(dir, "cut.png", QEL_FORMAT_PNG),
            WriteTruncated(dir, "cut.jpg", QEL_FORMAT_JPEG),
            dir.filePath("gone.png"),
        };
        // Stops here if a file could not be prepared, so a failed setup is not taken for an
        // unreadable picture.
        QVERIFY(!damaged.contains(QString()));
        const QString good = dir.filePath("good.png");
        QVERIFY(WriteImageFile(good, QEL_FORMAT_PNG, 4, 4, 0xFF00FF00));

        QPushButton* browse = nullptr;
        // Asks the element anew at each call, so the same checks serve both bars and see its state
        // after each click.
        std::function<CImageSource*()> picked;
        CShapeElement* element = ShapeOfItem(m_pItem->get());
        if (picker == "fill") {
            auto* bar = Show(std::make_unique<CShapeFillDlgBarEx>());
            CTabFilledCtrl* tabs = static_cast<CShapeFillDlgBarEx*>(bar)->GetTabCtrl();
            tabs->setCurrentIndex(CTabFilledCtrl::kImageTab);
            browse = tabs->GetImagePage()->GetBrowseButton();
            picked = [element] { return element->m_FillPaint.GetImage(); };
        } else {
            auto* bar = Show(std::make_unique<CTextureDlgBarEx>());
            browse = static_cast<CTextureDlgBarEx*>(bar)->GetBrowseButton();
            picked = [element] { return element->GetTexture(); };
        }
        // Taken after the bar is shown and loaded, so the comparisons below cover only what the
        // clicks do.
        const std::vector<uint32_t> pixels = Pixels(m_pItem->get()->GetObject()->GetBitmap());
        const int steps = m_pSession->UndoCount();

        SMessageLog log;
        // Each click takes one answer, in the order of the loop below: the first click gets
        // cut.png, the third gone.png.
        AnswerFileDialogs(damaged);
        std::vector<std::string> said;
        for (const QString& path : damaged) {
            QTest::mouseClick(browse, Qt::LeftButton);
            // The list grows with the loop and is compared whole: after the second file it holds
            // exactly two texts, so a missing, repeated or extra message fails.
            said.push_back("Loading file " + path.toStdString() + " failed!");
            QCOMPARE(log.texts, said);
            QVERIFY(!picked());
            QCOMPARE(m_pSession->UndoCount(), steps);
            QVERIFY(Pixels(m_pItem->get()->GetObject()->GetBitmap()) == pixels);
        }

        // A readable picture still goes in, without a word; the dialog opened in the saved
        // project's folder, not the one last used for pictures.
        const QString project = dir.filePath("project");
        QVERIFY(QDir().mkdir(project));
        // Only the path is set and no banner.vtb is written; the folder itself exists, and its
        // name is what the dialog has to start with.
        m_pSession->Doc().SetPathName((project + "/banner.vtb").toStdString());
        QString shown;
        SetFileChooser([&shown, good](const FileChooserRequest& request) {
            shown = request.initialPath;
            return QStringList{good};
        });
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(shown, project);
        QCOMPARE(log.texts, said);
        QVERIFY(picked());
        // One step for the good picture; the three failed attempts before it added none.
        QCOMPARE(m_pSession->UndoCount(), steps + 1);

        // Untitled, it opens in the folder last used for pictures, and a choice moves that one
        // only, never the one where projects are opened.
        m_pSession->Doc().SetUntitled();
        const QString pictures = dir.filePath("pictures");
        QVERIFY(QDir().mkdir(pictures));
        CVantoraApp* app = AfxGetApp();
        // The two folders differ, so the path the dialog starts with shows which of them was used.
        app->m_strPictureFolder = pictures.toStdString();
        app->m_strProjectFolder = project.toStdString();
        // Starts with the wrong kind, so the check for Pictures passes only if the chooser was
        // really asked.
        FileChooserRequest::Kind kind = FileChooserRequest::Projects;
        SetFileChooser([&](const FileChooserRequest& request) {
            shown = request.initialPath;
            kind = request.kind;
            return QStringList{good};
        });
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(shown, pictures);
        QCOMPARE(kind, FileChooserRequest::Pictures);
        // good.png lies directly in the temporary folder, so the picture folder moves from its
        // "pictures" subfolder up to that one, while the project folder stays.
        QCOMPARE(app->m_strPictureFolder, dir.path().toStdString());
        QCOMPARE(app->m_strProjectFolder, project.toStdString());
        // The chooser refers to locals of this function and must not outlive it. After an early
        // exit the session's destructor removes it.
        SetFileChooser({});
    }

private:
    // Connects the bar to the view, loads the item and shows it, then keeps it until cleanup. The
    // returned pointer stays valid when m_pBars grows, since only the owning pointers move.
    CAttachedObjDialogBar* Show(std::unique_ptr<CAttachedObjDialogBar> bar) {
        m_pSession->View().m_pBar = bar.get();
        bar->resize(bar->sizeHint().expandedTo(bar->minimumSize()));
        bar->UpdateFromObject(m_pItem->get());
        bar->show();
        m_pBars.push_back(std::move(bar));
        return m_pBars.back().get();
    }

    std::unique_ptr<CPaintSession> m_pSession;
    // A counted reference of the test's own, which keeps the item alive whatever the document does
    // with it.
    std::unique_ptr<CHeld<CObjItem>> m_pItem;
    std::vector<std::unique_ptr<CAttachedObjDialogBar>> m_pBars;
};

VANTORA_QTEST(PictureBrowseTest)
#include "PictureBrowseTest.moc"
