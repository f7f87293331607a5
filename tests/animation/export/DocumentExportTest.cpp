// File > Export on a document: the proposed name, the whole animation against the active frame,
// and the failure texts; the Preview tab's image, which its HTML export writes too.
#include "ExportTestUtil.h"

#include "animation/export/DocumentExport.h"
#include "animation/export/GifAnimationExport.h"
#include "animation/export/PreviewImage.h"
#include "model/document/VantoraDoc.h"
#include "model/outline/PathGear.h"
#include "platform/LongJob.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// The editing view as far as the preview asks it: the frame it shows.
class CShownFrame : public IEditView {
public:
    void OnUpdate(IDocView*, int, CAnimFrame*) override {}
    CAnimFrame* GetCurrentFrame() const override { return frame; }
    CAnimFrame* frame = nullptr;
};

std::vector<char> ExportedBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs each job on a thread of its own, as the program's host does, and keeps the frames'
// control bytes as they stand when the job's work is over.
class CFrameWatchingJobHost : public ILongJobHost {
public:
    explicit CFrameWatchingJobHost(std::vector<CAnimFrame*> frames) : m_Frames(std::move(frames)) {}
    void Run(EJobThread where, const std::function<void()>& work) override {
        threads.push_back(where);
        m_bRunning = true;
        std::thread(work).join();
        m_bRunning = false;
        controlsAtJobEnd.clear();
        for (const CAnimFrame* frame : m_Frames)
            controlsAtJobEnd.push_back(frame->m_byControl);
    }
    bool IsRunning() const override { return m_bRunning; }

    std::vector<EJobThread> threads;
    std::vector<BYTE> controlsAtJobEnd;

private:
    std::vector<CAnimFrame*> m_Frames;
    bool m_bRunning = false;
};

} // namespace

class DocumentExport : public ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        doc.m_nWidth = 24;
        doc.m_nHeight = 12;
        ASSERT_TRUE(doc.CreateNewBanner(24, 12, PathGearType::Rectangle, RGB(250, 250, 250)));
        for (int i = 0; i < 3; ++i) {
            frames[i] = AppendFrame(doc, WORD(10 * (i + 1)));
            PlaceImage(frames[i], SolidImage(6, 6, 0xFF000000u | (0x50u << (8 * i))), 4 * i, 3);
        }
    }

    CVantoraDoc doc;
    CAnimFrame* frames[3] = {};
};

TEST_F(DocumentExport, TheProposedNameFollowsTheTitle) {
    const struct {
        const char* title;
        const char* proposed;
    } cases[] = {{"Untitled", "Untitled.gif"}, {"spring.vtb", "spring.gif"}, {"", ""}};
    for (const auto& c : cases) {
        doc.SetTitle(c.title);
        EXPECT_EQ(ProposedExportPath(&doc, ".gif"), c.proposed) << c.title;
    }
    EXPECT_EQ(ProposedExportPath(nullptr, ".png"), "");
}

TEST_F(DocumentExport, WholeAnimationOrOnlyTheActiveFrame) {
    PlayedGif played;
    const std::string whole = PathOf("whole.gif");
    ASSERT_TRUE(ExportDocument(doc, EExportTarget::kWholeAnimation, frames[1], whole, 85));
    ASSERT_TRUE(PlayGif(whole, played));
    EXPECT_EQ(played.width, 24);
    EXPECT_EQ(played.height, 12);
    ASSERT_EQ(played.frames.size(), 3u);
    EXPECT_EQ(played.frames[2].delay, 30);

    const std::string active = PathOf("active.gif");
    ASSERT_TRUE(ExportDocument(doc, EExportTarget::kActiveFrame, frames[1], active, 85));
    ASSERT_TRUE(PlayGif(active, played));
    ASSERT_EQ(played.frames.size(), 1u);
    EXPECT_EQ(played.frames[0].screen,
              ExpectedScreen(*frames[1], doc.GetBackgroundItem(), 24, 12, doc.m_crMatte));
    ASSERT_TRUE(ExportDocument(doc, EExportTarget::kActiveFrame, frames[0], PathOf("a.png"), 85));
    EXPECT_TRUE(std::filesystem::exists(PathOf("a.png")));
}

// The job only reads the document: the disposal methods the export chose reach the frames once
// it is over, the same methods and the same file as a plain write.
TEST_F(DocumentExport, TheChosenDisposalsReachTheFramesAfterTheJob) {
    const auto controls = [this] {
        std::vector<BYTE> bytes;
        for (const CAnimFrame* frame : frames)
            bytes.push_back(frame->m_byControl);
        return bytes;
    };
    const auto unchosen = [this] {
        for (CAnimFrame* frame : frames)
            frame->m_byControl = 0;
    };
    unchosen();
    const std::string plain = PathOf("plain.gif");
    ASSERT_TRUE(SaveAnimationAsGif(doc, doc.GetBackgroundItem(), plain));
    const std::vector<BYTE> chosen = controls();
    // Every frame but the last has a successor to choose for.
    EXPECT_NE(chosen[0], 0);
    EXPECT_NE(chosen[1], 0);
    EXPECT_EQ(chosen[2], 0);

    unchosen();
    CFrameWatchingJobHost host({frames[0], frames[1], frames[2]});
    SetLongJobHost(&host);
    const std::string job = PathOf("job.gif");
    const BOOL saved = ExportDocument(doc, EExportTarget::kWholeAnimation, nullptr, job, 85);
    SetLongJobHost(nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(host.threads, std::vector<EJobThread>{EJobThread::kWorker});
    EXPECT_EQ(host.controlsAtJobEnd, std::vector<BYTE>(3, 0));
    EXPECT_EQ(controls(), chosen);
    EXPECT_EQ(ExportedBytes(job), ExportedBytes(plain));
}

TEST_F(DocumentExport, FailuresWriteNothingAndNameTheFile) {
    const std::string missing = PathOf("no/such/folder/banner.gif");
    EXPECT_FALSE(ExportDocument(doc, EExportTarget::kWholeAnimation, nullptr, missing, 85));
    // No frame, or one the document does not hold.
    CAnimFrame stray;
    EXPECT_FALSE(ExportDocument(doc, EExportTarget::kActiveFrame, nullptr, PathOf("x.png"), 85));
    EXPECT_FALSE(ExportDocument(doc, EExportTarget::kActiveFrame, &stray, PathOf("x.png"), 85));
    EXPECT_FALSE(std::filesystem::exists(PathOf("x.png")));

    const struct {
        EExportTarget target;
        const char* path;
        const char* text;
    } cases[] = {
        {EExportTarget::kWholeAnimation, "/tmp/a/spring.sale.gif",
         "Saving the animation to file 'spring.sale' failed!"},
        {EExportTarget::kActiveFrame, "C:\\banners\\top.jpg",
         "Saving the active frame to file 'top' failed!"},
        {EExportTarget::kActiveFrame, "plain", "Saving the active frame to file 'plain' failed!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFailureText(c.target, c.path), c.text);
}

// Only a GIF shows the whole animation, and only while the GIF export choice says so; the
// active frame is the one the editing view shows.
TEST_F(DocumentExport, ThePreviewWritesTheImageOfItsFormat) {
    CShownFrame view;
    view.frame = frames[2];
    doc.AddView(&view);
    const struct {
        int format;
        int choice;
        size_t frames; // GIF frames written, 0 for a still image
    } cases[] = {
        {kPreviewGif, 1, 3}, {kPreviewGif, 0, 1}, {kPreviewJpg, 1, 0}, {kPreviewPng, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.format) + "/" + std::to_string(c.choice));
        app.m_nGifExportChoice = c.choice;
        EXPECT_EQ(PreviewTarget(c.format) == EExportTarget::kWholeAnimation, c.frames > 1);
        const std::string path = PathOf(std::string("preview") + PreviewExtension(c.format));
        EXPECT_TRUE(SavePreviewImage(doc, c.format, path));
        if (c.format != kPreviewGif)
            continue;
        PlayedGif played;
        EXPECT_TRUE(PlayGif(path, played));
        EXPECT_EQ(played.frames.size(), c.frames);
        if (c.frames == 1 && played.frames.size() == 1) {
            EXPECT_EQ(played.frames[0].screen,
                      ExpectedScreen(*frames[2], doc.GetBackgroundItem(), 24, 12, doc.m_crMatte));
        }
    }
    // The Preview tab says what it does, not the name of its private file.
    app.m_nGifExportChoice = 1;
    progress.calls.clear();
    const std::string tabFile = PathOf(PreviewFileName(kPreviewGif));
    EXPECT_TRUE(SavePreviewImage(doc, kPreviewGif, tabFile, kMakingPreviewText));
    const std::vector<std::string> captions = progress.Captions();
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Making the preview..."), captions.end());
    for (const std::string& caption : captions)
        EXPECT_EQ(caption.find(PreviewFileName(kPreviewGif)), std::string::npos) << caption;
    progress.calls.clear();
    EXPECT_TRUE(SavePreviewImage(doc, kPreviewGif, PathOf("page.gif")));
    const std::vector<std::string> pageCaptions = progress.Captions();
    EXPECT_NE(std::find(pageCaptions.begin(), pageCaptions.end(), "Saving to file page.gif"),
              pageCaptions.end());

    view.frame = nullptr;
    app.m_nGifExportChoice = 0;
    EXPECT_FALSE(SavePreviewImage(doc, kPreviewPng, PathOf("none.png")));
    doc.RemoveView(&view);
}
