// The program's saves and exports onto a disk that fills up: File > Export, Save As, the Preview
// tab and its HTML page. Each says it failed and the program goes on with the document as it
// was; a file there before is byte for byte the same and no new file is left beside it.
#include "shell/ShellTestSupport.h"

#include "animation/export/PreviewImage.h"
#include "animation/ui/PreviewImageDlgBar.h"
#include "animation/ui/PreviewImageFrameWnd.h"
#include "common/FullDisk.h"
#include "common/QtTestRegistry.h"
#include "dib/DibHelpers.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "platform/TempFolder.h"
#include "shell/ProgressStatusBar.h"
#include "shell/VantoraView.h"
#include "widgets/CommandIds.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>

#include <atomic>
#include <new>

namespace {

// An item of pixels no GIF packs small, so that the animation outgrows the stream's buffer.
CObjItem* NoiseItem(int width, int height) {
    BITMAPINFOHEADER* dib = CreateDibImage(width, height, 32, 0);
    uint32_t seed = 7;
    for (int y = 0; y < height; ++y) {
        BYTE* row = GetDibRow(dib, y);
        for (int x = 0; x < width * 4; ++x) {
            seed = seed * 1664525u + 1013904223u;
            row[x] = (x % 4 == 3) ? 255 : BYTE(seed >> 24);
        }
    }
    auto* object = new CDibObject;
    object->SetBitmap(dib);
    auto* item = new CObjItem;
    item->SetObject(object);
    return item;
}

} // namespace

class ProgramFullDiskTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(m_Program.Start());
        QVERIFY(QTest::qWaitForWindowExposed(m_Program->Frame()));
        QVERIFY(m_Dir.isValid());
        m_Program->App().m_nGifExportChoice = 1;
        // The frame on show is the new banner's; a second one makes the animation large.
        CVantoraDoc* doc = m_Program->Doc();
        auto* noisy = new CAnimFrame;
        noisy->m_ObjList.AddTail(NoiseItem(doc->m_nWidth, doc->m_nHeight));
        doc->AddFrame(noisy);
        doc->UpdateAllViews(nullptr, kHintFrames, doc->GetFrame(0));
    }
    void cleanup() {
        m_Program->Doc()->SetModifiedFlag(FALSE);
        m_Program.Stop();
    }

    void everyRouteSaysItFailedAndKeepsWhatWasThere_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("midFile"); // the disk fills up halfway, not in the last bytes
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("message");
        for (const bool existing : {false, true}) {
            // Each says why after its own message.
            const auto row = [existing](const char* route, const char* file, bool midFile,
                                        const char* message) {
                QTest::addRow("%s%s, %s", route, midFile ? " mid-file" : "",
                              existing ? "over a file" : "new name")
                    << route << file << midFile << existing
                    << QString::fromLatin1(message) +
                           QStringLiteral("\nIt would pass the size limit for files.");
            };
            row("export GIF", "banner.gif", false, "Saving the animation to file 'banner' failed!");
            row("export GIF", "banner.gif", true, "Saving the animation to file 'banner' failed!");
            row("export PNG", "frame.png", false,
                "Saving the active frame to file 'frame' failed!");
            row("export JPG", "frame.jpg", false,
                "Saving the active frame to file 'frame' failed!");
            row("save as", "banner.vtb", false, "Saving the project to file 'banner.vtb' failed!");
            row("preview tab", PreviewFileName(kPreviewGif), true,
                "Saving the animation to file failed!");
            row("html image", "page.gif", false,
                "Saving the animation to file \"page.gif\" failed!");
            row("html page", "page.htm", false, "Creating file \"page.htm\" failed!");
        }
    }
    void everyRouteSaysItFailedAndKeepsWhatWasThere() {
        QFETCH(QString, route);
        QFETCH(QString, file);
        QFETCH(bool, midFile);
        QFETCH(bool, existing);
        QFETCH(QString, message);
        const QString folder = route == "preview tab"
                                   ? QString::fromStdString(GetPrivateTempFolder())
                                   : m_Dir.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + '/' + file;
        const std::filesystem::path onDisk = QFile::encodeName(target).toStdString();
        const std::filesystem::path inFolder = onDisk.parent_path();

        // The whole file, where there is room.
        SMessageLog log(IDYES); // the HTML export asks before it replaces an image
        const auto failures = [&log] {
            std::vector<std::string> said;
            for (const std::string& text : log.texts)
                if (text.find("Do you want to replace it?") == std::string::npos)
                    said.push_back(text);
            return said;
        };
        QVERIFY(Run(route, target));
        QCOMPARE(failures(), std::vector<std::string>{});
        const size_t whole = BytesOnDisk(onDisk).size();
        QVERIFY(midFile ? whole > 3 * 4096 : whole > 0);
        const size_t room = midFile ? whole / 2 : whole - 1;
        if (route == "html page")
            QVERIFY(BytesOnDisk(inFolder / "page.png").size() < room); // the image still fits

        std::filesystem::remove(onDisk);
        const DiskBytes old(whole, 'o');
        if (existing)
            PutOnDisk(onDisk, old);
        const std::vector<std::string> before = NamesOnDisk(inFolder);
        CVantoraDoc* doc = m_Program->Doc();
        doc->SetModifiedFlag(TRUE);
        const std::string path = doc->GetPathName();
        const int frames = doc->GetFrameCount();
        log.texts.clear();
        log.flags.clear();
        bool ran = false;
        {
            const CFileSizeLimit full(room);
            QVERIFY(full.IsSet());
            ran = Run(route, target);
        }
        QVERIFY(ran);
        QCOMPARE(failures(), std::vector<std::string>{message.toStdString()});
        QCOMPARE(log.flags.back(), UINT(MB_OK | MB_ICONSTOP));
        QVERIFY(m_Program->Frame()->isVisible());
        QCOMPARE(m_Program->Doc(), doc);
        QCOMPARE(doc->GetFrameCount(), frames);
        QCOMPARE(doc->GetPathName(), path);
        QVERIFY(doc->IsModified());
        QCOMPARE(NamesOnDisk(inFolder), before);
        if (existing)
            QVERIFY2(BytesOnDisk(onDisk) == old, "the file there before was changed");
        else
            QVERIFY(!std::filesystem::exists(onDisk));
        QVERIFY(!m_Program->Frame()->GetStatusBar()->IsProgressActive());
        if (route == "preview tab")
            QCOMPARE(Preview()->GetDlgBar()->GetFileSizeText(),
                     QStringLiteral("File Size: Not Available"));

        // With room again, the same route writes the file.
        log.texts.clear();
        QVERIFY(Run(route, target));
        QCOMPARE(failures(), std::vector<std::string>{});
        QCOMPARE(BytesOnDisk(onDisk).size(), whole);
    }

    // Memory running out while the export writes is a failed export: said, and the program
    // goes on with its document.
    void anAllocationFailureInAGifExportIsAFailedExport() {
        const std::filesystem::path folder =
            QFile::encodeName(m_Dir.filePath(QStringLiteral("memory"))).toStdString();
        std::filesystem::create_directories(folder);
        const std::filesystem::path target = folder / "banner.gif";
        const DiskBytes old(100, 'o');
        PutOnDisk(target, old);
        CVantoraDoc* doc = m_Program->Doc();
        doc->SetModifiedFlag(TRUE);
        const int frames = doc->GetFrameCount();
        SMessageLog log;
        IProgressDisplay* display = GetProgressDisplay();
        CNoMemoryToWrite failing(display);
        SetProgressDisplay(&failing);
        bool ran = false;
        try {
            ran = Run(QStringLiteral("export GIF"), QString::fromStdString(target.string()));
        } catch (...) {
            SetProgressDisplay(display);
            QFAIL("the export let the allocation failure through");
        }
        SetProgressDisplay(display);
        QVERIFY(ran);
        QVERIFY(failing.thrown);
        QCOMPARE(log.texts, std::vector<std::string>{"Saving the animation to file 'banner' "
                                                     "failed!\nThere is not enough memory."});
        QCOMPARE(log.flags.back(), UINT(MB_OK | MB_ICONSTOP));
        QVERIFY(m_Program->Frame()->isVisible());
        QCOMPARE(m_Program->Doc(), doc);
        QCOMPARE(doc->GetFrameCount(), frames);
        QVERIFY(doc->IsModified());
        QCOMPARE(NamesOnDisk(folder), std::vector<std::string>{"banner.gif"});
        QVERIFY(BytesOnDisk(target) == old);
        QVERIFY(!m_Program->Frame()->GetStatusBar()->IsProgressActive());
    }

private:
    // The status bar's progress, passed on; the export's writing phase finds no memory as it
    // begins.
    class CNoMemoryToWrite : public IProgressDisplay {
    public:
        explicit CNoMemoryToWrite(IProgressDisplay* to) : m_pTo(to) {}
        void Begin(const std::string& caption) override {
            if (caption.rfind("Saving to file", 0) == 0) {
                thrown = true;
                throw std::bad_alloc();
            }
            m_pTo->Begin(caption);
        }
        void SetRange(int lower, int upper) override { m_pTo->SetRange(lower, upper); }
        void SetPos(int pos) override { m_pTo->SetPos(pos); }
        void End() override { m_pTo->End(); }
        std::atomic<bool> thrown{false};

    private:
        IProgressDisplay* m_pTo;
    };

    CVantoraView* View() const { return m_Program->Frame()->GetMainView(); }
    CPreviewImageFrameWnd* Preview() const { return View()->GetPreviewFrame(); }

    // Runs the route onto the target; false when it did not run as asked.
    bool Run(const QString& route, const QString& target) {
        CCommandRouter& router = m_Program->Router();
        if (route == "preview tab") {
            // Entering the tab writes the preview; leaving it lets go of the file.
            ClickTab(View(), 2);
            ClickTab(View(), 0);
            return true;
        }
        if (route.startsWith("html")) {
            // The page, and its image in the bar's format beside it: a small PNG when the page
            // is the file that fails.
            const bool page = route == "html page";
            QRadioButton* format =
                Preview()->GetDlgBar()->GetFormatButton(page ? kPreviewPng : kPreviewGif);
            format->click();
            const QString htm = target.left(target.lastIndexOf('.')) + QStringLiteral(".htm");
            SFileAnswers files({htm});
            const bool run = router.Execute(CPreviewImageDlgBar::kExportHtmlId);
            Preview()->GetDlgBar()->GetFormatButton(kPreviewGif)->click();
            return run && files.requests.size() == 1;
        }
        SFileAnswers files({target});
        const UINT id = route == "export GIF"   ? ID_EXPORT_GIF
                        : route == "export PNG" ? ID_EXPORT_PNG
                        : route == "export JPG" ? ID_EXPORT_JPG
                                                : ID_FILE_SAVE_AS;
        return router.Execute(id) && files.requests.size() == 1;
    }

    CFreshProgram m_Program;
    QTemporaryDir m_Dir;
};

VANTORA_QTEST(ProgramFullDiskTest)
#include "ProgramFullDiskTest.moc"
