// The document's open and save on the project file: a banner saved and opened again, and
// files that are not projects giving the fresh banner.
#include "ProjectDocBuilder.h"

#include "model/document/DocTestUtil.h"

#include "model/limits/DocLimitChecks.h"
#include "model/limits/RenderTally.h"
#include "model/project/ClipboardFormat.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Saves and opens whole banners through real files in a test folder, and opens files that hold
// something else. The documents come from the shared builder, and WriteBytes puts chosen bytes on
// disk where a test needs a file that no save would make. A good open must replace all that the
// document held and give the same pictures and bytes again. A failed one must leave a usable new
// banner, already shown in the views by the time the error message appears.
void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class DocumentFileTest : public ProjectDocFixture {};

} // namespace

TEST_F(DocumentFileTest, ABannerSavedOpensAgainAsItWas) {
    const fs::path path = TestFolder("project-doc") / "sale.vtb";
    CVantoraDoc doc;
    BuildRichDocument(doc);
    // Marks the document as changed, so that the check after the save sees the flag being cleared.
    doc.SetModifiedFlag(TRUE);
    ASSERT_TRUE(doc.OnSaveDocument(path.string()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(messages.empty());

    CVantoraDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path.string()));
    // The gear's texture names a picture that no pack holds.
    EXPECT_EQ(messages, std::vector<std::string>{"Some built-in pictures of the project 'sale.vtb' "
                                                 "cannot be loaded: the objects that use them are "
                                                 "shown without them."});
    EXPECT_EQ(back.GetPathName(), path.string());
    EXPECT_FALSE(back.IsModified());
    ASSERT_EQ(back.GetFrameCount(), doc.GetFrameCount());
    for (int i = 0; i < doc.GetFrameCount(); ++i) {
        // Compares the frames as drawn, which covers the objects, their paints and the background
        // together.
        DibPtr before = RenderFrame(doc, i), after = RenderFrame(back, i);
        EXPECT_TRUE(SamePixels(before.get(), after.get())) << i;
    }
}

// The open reads apart and then takes over all the file holds, whatever the document held.
TEST_F(DocumentFileTest, AnOpenTakesOverAllTheFileHolds) {
    const fs::path path = TestFolder("project-doc-take") / "rich.vtb";
    Bytes bytes;
    {
        // The source document lives only in this block and is gone before the open, so the opened
        // document can rest on nothing but the bytes.
        CVantoraDoc source;
        BuildRichDocument(source);
        bytes = SaveToBytes(source);
    }
    WriteBytes(path, bytes);
    CVantoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // This frame and the values set below must all give way to those of the file; one that stays
    // behind would change the bytes saved again.
    doc.AddFrame(new CAnimFrame);
    doc.m_nColors = 8;
    doc.m_crImportColor = RGB(4, 5, 6);
    doc.SetImportKind(2);
    AfxGetApp()->m_crJpegBackground = RGB(200, 100, 0);

    ASSERT_TRUE(doc.OnOpenDocument(path.string()));
    // Saving again and comparing every byte checks all stored fields at once, without naming them.
    EXPECT_EQ(SaveToBytes(doc), bytes);
    // This colour belongs to the application and not to the document, yet the file carries it and
    // the open sets it.
    EXPECT_EQ(AfxGetApp()->m_crJpegBackground, RGB(12, 34, 56));
    EXPECT_EQ(GetCurrentDoc(), &doc);
    // The running total of the renders came over with them.
    EXPECT_TRUE(doc.GetRenderTally()->GetTotal() == RecountDocumentPixels(doc));
    // Without this the comparison above would also pass if both totals were zero.
    EXPECT_GT(doc.GetRenderTally()->GetTotal().InPixels(), 0.0);
}

TEST_F(DocumentFileTest, FilesThatAreNoProjectsGiveTheFreshBanner) {
    const fs::path folder = TestFolder("project-doc-bad");
    CVantoraDoc source;
    BuildRichDocument(source);
    // The block writer takes only selected objects, so one is selected to give the file some
    // content.
    source.GetFrame(0)->m_SelList.AddTail(source.GetFrame(0)->GetFirstItem());
    CMemFile block;
    WriteClipboardBlock(block, *source.GetFrame(0));
    Bytes endless = SaveToBytes(source);
    const auto frames = std::search(endless.begin(), endless.end(), "Frm#", "Frm#" + 4);
    // Overwrites the number stored right before the first frame with the largest signed 32-bit
    // value. The rest of the file stays whole, so the reader gets well into it before it fails.
    PutLE32(endless, size_t(frames - endless.begin()) - 4, 0x7FFFFFFF);

    const std::pair<const char*, Bytes> cases[] = {{"clip.vtb", block.Data()},
                                                   {"endless.vtb", endless}};
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteBytes(folder / name, bytes);
        // Each case expects exactly one message, so those of the case before must go.
        messages.clear();
        CVantoraDoc doc;
        ASSERT_FALSE(doc.OnOpenDocument((folder / name).string()));
        EXPECT_EQ(messages,
                  (std::vector<std::string>{std::string("Loading the project from file '") + name +
                                            "' failed!"}));
        // After the failure the document is a new banner: one frame without objects, a rectangular
        // outline and the application's width for new banners, with nothing kept from the part
        // that was read.
        ASSERT_EQ(doc.GetFrameCount(), 1);
        EXPECT_TRUE(doc.GetFrame(0)->m_ObjList.IsEmpty());
        EXPECT_EQ(doc.GetBackgroundOutline()->GetType(), PathGearType::Rectangle);
        EXPECT_EQ(doc.m_nWidth, app.m_nNewBannerWidth);
    }
}

TEST_F(DocumentFileTest, ViewsShowOnlyTheNewBannerWhileAFailedOpenSpeaks) {
    // A message box lets the views repaint: none may still show a frame that is gone.
    const fs::path folder = TestFolder("project-doc-views");
    WriteBytes(folder / "junk.vtb", Bytes{'n', 'o', 't'});
    CVantoraDoc doc;
    CFakeEditView view;
    doc.AddView(&view);
    // The view is added first, so that it is told of the first frame and has one that the failed
    // open must replace.
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_EQ(view.current, doc.GetFrame(0));
    const CAnimFrame* shownWhileSpeaking = nullptr;
    // The hook runs in the middle of OnOpenDocument, at the moment the message would be on screen,
    // and notes which frame the view shows then.
    SetMessageBoxHook([&](const std::string&, UINT) {
        shownWhileSpeaking = view.current;
        EXPECT_EQ(doc.GetFrameCount(), 1);
        return IDOK;
    });
    ASSERT_FALSE(doc.OnOpenDocument((folder / "junk.vtb").string()));
    // The frame seen during the message is the one the document still has afterwards, so the views
    // were switched before the box came up and not after it.
    EXPECT_EQ(shownWhileSpeaking, doc.GetFrame(0));
    EXPECT_EQ(view.current, doc.GetFrame(0));
    // The view is declared after the document and is destroyed before it, so it has to be taken
    // off the document's list first.
    doc.RemoveView(&view);
}
