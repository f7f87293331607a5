// File > Export on a document: the proposed name, the whole animation against the active frame,
// and the failure texts.
#include "ExportTestUtil.h"

#include "animation/export/DocumentExport.h"
#include "model/document/VantoraDoc.h"
#include "model/outline/PathGear.h"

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
