// The Effects and Preview tabs while the program's document is replaced: opened from a file or
// the recent list, made new, or made new after a failed open. The tab on show starts again from
// the new document, as if the user had just entered it.
#include "shell/ShellTestSupport.h"

#include "EffectsTabSupport.h"
#include "animation/export/PreviewImage.h"
#include "animation/ui/AnimationViewBar.h"
#include "animation/ui/FramesListFrameWnd.h"
#include "animation/ui/FramesListView.h"
#include "animation/ui/PreviewImageDlgBar.h"
#include "animation/ui/PreviewImageFrameWnd.h"
#include "animation/ui/PreviewImageView.h"
#include "common/QtTestRegistry.h"
#include "platform/TempFolder.h"
#include "widgets/CommandIds.h"

#include <QFile>
#include <QFileInfo>

namespace {

enum { kEffectsTabIndex = 1, kPreviewTabIndex = 2 };

} // namespace

class ProgramReplacedDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(m_Program.Start());
        QVERIFY(QTest::qWaitForWindowExposed(m_Program->Frame()));
        QVERIFY(m_Dir.isValid());
    }
    void cleanup() { m_Program.Stop(); }

    void previewTabShowsTheReplacingDocument() {
        const std::string a = SaveProject("a.vtb", 500, 60);
        const std::string b = SaveProject("b.vtb", 468, 60);
        SetNewBannerSize(300, 50);
        CAppShell* shell = GetAppShell();
        QCOMPARE(shell->OpenDocumentFile(a), CAppShell::OpenResult::Opened);
        ClickTab(View(), kPreviewTabIndex);
        CheckPreview(QSize(500, 60));
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(shell->OpenDocumentFile(b), CAppShell::OpenResult::Opened);
        CheckPreview(QSize(468, 60));
        if (QTest::currentTestFailed())
            return;

        QVERIFY(m_Program->Router().Execute(ID_FILE_NEW));
        CheckPreview(QSize(300, 50));
        if (QTest::currentTestFailed())
            return;

        // The recent list's first entry is b, opened last.
        QVERIFY(m_Program->Router().Execute(ID_FILE_MRU_FILE1));
        QCOMPARE(m_Program->Doc()->GetPathName(), b);
        CheckPreview(QSize(468, 60));
        if (QTest::currentTestFailed())
            return;

        // An unreadable file leaves a new banner, which the tab shows once the failure is said.
        const std::string broken = WriteFile("broken.vtb", "VTB#not a project");
        SMessageLog log;
        QCOMPARE(shell->OpenDocumentFile(broken), CAppShell::OpenResult::Failed);
        QCOMPARE(log.texts.size(), size_t(1));
        CheckPreview(QSize(300, 50));
        if (QTest::currentTestFailed())
            return;
    }

    void effectsTabShowsTheReplacingDocument() {
        const std::string a = SaveProject("a.vtb", 500, 60);
        const std::string b = SaveProject("b.vtb", 468, 60);
        CAppShell* shell = GetAppShell();
        QCOMPARE(shell->OpenDocumentFile(a), CAppShell::OpenResult::Opened);
        ClickTab(View(), kEffectsTabIndex);
        CheckEffectsPlay();
        if (QTest::currentTestFailed())
            return;

        // The loop starts again on b's frame: a run of its own, from step 0.
        const CEffectPreviewPlayer& player =
            View()->GetEffectsFrame()->GetRenderView()->GetPlayer();
        const uint64_t runOfA = player.GetGeneration();
        QCOMPARE(shell->OpenDocumentFile(b), CAppShell::OpenResult::Opened);
        QVERIFY(player.GetGeneration() > runOfA);
        CheckEffectsPlay();
        if (QTest::currentTestFailed())
            return;

        // A new banner has no objects: said as on entering the tab.
        SMessageLog log;
        QVERIFY(m_Program->Router().Execute(ID_FILE_NEW));
        QCOMPARE(log.texts, std::vector<std::string>{kNoObjectInFrameText});
        CEffectsFrameWnd* effects = View()->GetEffectsFrame();
        QVERIFY(effects->IsPreviewRunning());
        QCOMPARE(effects->GetRenderView()->GetDisplayedFrame(), m_Program->Doc()->GetFrame(0));
        QVERIFY(!effects->GetRenderView()->GetEffect());

        // Back to Compose, the frames list takes choices again.
        ClickTab(View(), 0);
        QVERIFY(FramesList()->isEnabled());
        QVERIFY(!effects->IsPreviewRunning());
    }

private:
    CVantoraView* View() const { return m_Program->Frame()->GetMainView(); }
    QWidget* FramesList() const {
        return m_Program->Frame()->GetFramesBar()->GetFramesListFrame()->GetView();
    }

    void SetNewBannerSize(int width, int height) {
        m_Program->App().m_nNewBannerWidth = width;
        m_Program->App().m_nNewBannerHeight = height;
    }

    std::string WriteFile(const char* name, const QByteArray& bytes) {
        const QString path = m_Dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path.toStdString();
    }

    // A project of that banner size whose one frame holds three pictures.
    std::string SaveProject(const char* name, int width, int height) {
        SetNewBannerSize(width, height);
        GetAppShell()->OnFileNew();
        CVantoraDoc* doc = m_Program->Doc();
        AddThreeBandPictures(*doc->GetFrame(0));
        const std::string path = m_Dir.filePath(QString::fromLatin1(name)).toStdString();
        return doc->OnSaveDocument(path) ? path : std::string();
    }

    // The Preview tab shows the document's animation at that size, with its file's size.
    void CheckPreview(QSize size) {
        CPreviewImageFrameWnd* preview = View()->GetPreviewFrame();
        QCOMPARE(preview->GetPreviewView()->GetImageSize(), size);
        const QString path =
            QString::fromStdString(GetPrivateTempPath(PreviewFileName(kPreviewGif)));
        QCOMPARE(preview->GetPreviewView()->GetPage(), QUrl::fromLocalFile(path));
        QCOMPARE(preview->GetDlgBar()->GetFileSizeText(),
                 QStringLiteral("File Size: %1 Bytes").arg(QFileInfo(path).size()));
    }

    // The Effects tab plays an effect on the document's current frame, the frames list held.
    void CheckEffectsPlay() {
        CEffectsFrameWnd* effects = View()->GetEffectsFrame();
        CVantoraDoc* doc = m_Program->Doc();
        QVERIFY(effects->IsPreviewRunning());
        QCOMPARE(effects->GetRenderView()->GetDisplayedFrame(), doc->GetEditViewFrame());
        QCOMPARE(doc->FindFrame(doc->GetEditViewFrame()), 0);
        QVERIFY(effects->GetRenderView()->GetEffect());
        const CEffectPreviewPlayer& player = effects->GetRenderView()->GetPlayer();
        QTRY_VERIFY(player.GetStep() > 0 && player.GetShownStep() &&
                    player.GetShownStep()->generation == player.GetGeneration());
        QVERIFY(!FramesList()->isEnabled());
    }

    QTemporaryDir m_Dir;
    CFreshProgram m_Program;
};

VANTORA_QTEST(ProgramReplacedDocumentTest)
#include "ProgramReplacedDocumentTest.moc"
