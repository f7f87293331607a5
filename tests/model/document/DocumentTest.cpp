// The document: a new banner, the modified flag, canvas resizing with its undo, open and save
// with their failures, and the walks over every item.
#include "model/document/DocTestUtil.h"

#include "common/FullDisk.h"
#include "common/LastOf.h"
#include "common/NamedPipe.h"
#include "common/Unprivileged.h"
#include "dib/DibTestUtil.h"
#include "model/commands/ResizeBannerCmd.h"
#include "model/document/DocProgress.h"
#include "model/element/ShapeElement.h"
#include "model/image/ImageSource.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/PathGearFactory.h"
#include "platform/BinaryIO.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A document whose project reader and writer stand in for the project file: the reader takes a
// file starting with "OK" as a banner of two frames and one starting with "HB" as half a banner
// that breaks off; the writer writes "OK" and then fails when told to.
class CScriptedDoc : public CVantoraDoc {
public:
    // Read after the bytes and the progress went out, so it has to be set before OnSaveDocument is
    // called.
    bool failWrite = false;

protected:
    // Fills the document given as into, not this one. A file shorter than two bytes counts as
    // unreadable like one with a wrong tag, and both leave by the exception, before into is
    // touched.
    BOOL ReadProjectFile(CFile& file, CVantoraDoc& into, CDocProgress& progress) override {
        char tag[2] = {};
        const bool read = file.Read(tag, 2) == 2;
        // No return here: after filling into, the "HB" case falls to the check below, where 'H' is
        // not 'O', and throws. The odd values (a heptagon, 1 by 1, 16 colours, no looping) differ
        // from a new banner's, so leftovers would show in Describe.
        if (read && tag[0] == 'H' && tag[1] == 'B') {
            into.CreateNewBanner(1, 1, PathGearType::Heptagon, 0xFF);
            into.AddFrame(new CAnimFrame);
            into.m_nWidth = 1;
            into.m_nHeight = 1;
            into.m_nColors = 16;
            into.m_bLoopForever = 0;
        }
        if (!read || tag[0] != 'O' || tag[1] != 'K')
            AfxThrowFileException(CFileException::invalidFile, -1, file.GetFilePath());
        // Shows up as "pos 50" in the recorded progress, which proves that the reader ran between
        // the display's begin and end.
        progress.SetPos(50);
        into.CreateNewBanner(100, 20, 0, 0xFF);
        into.AddFrame(new CAnimFrame);
        into.AddFrame(new CAnimFrame);
        into.m_nWidth = 100;
        into.m_nHeight = 20;
        return TRUE;
    }
    // The bytes go out before the failure, so a failing save has already written something. That
    // is the case in which an old file could be lost.
    BOOL WriteProjectFile(CFile& file, CDocProgress& progress) override {
        file.Write("OK", 2);
        progress.SetPos(100);
        if (failWrite)
            AfxThrowFileException(CFileException::diskFull, -1, file.GetFilePath());
        return TRUE;
    }
};

// A file that cannot be opened reads as an empty text, so a missing file also fails a comparison
// with "previous work".
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes are on disk when the function returns.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// What the user sees of a document and what a save keeps of it, as one comparable text.
std::string Describe(const CVantoraDoc& d) {
    std::ostringstream s;
    s << d.m_nWidth << " x " << d.m_nHeight << ", frames";
    // One number for each frame, its count of items: two empty frames read "frames 0 0". Frames
    // are not told apart by identity, so tests that need that compare pointers too.
    for (const CAnimFrame* frame : d.GetFrames())
        s << " " << frame->m_ObjList.GetCount();
    s << ", loop " << d.m_bLoopForever << " " << d.m_nLoopCount << ", colours " << d.m_nColors
      << ", dither " << d.m_nDither << ", quality " << d.m_nJpegQuality;
    // A document without a background simply lacks this part, which makes it differ from one that
    // has it.
    if (const CShapePathGear* outline = d.GetBackgroundOutline())
        s << ", background " << outline->GetType() << " " << outline->m_dWidth << " x "
          << outline->m_dHeight << " colour " << d.GetBackgroundElement()->m_FillPaint.m_crColor;
    // Title, path, modified flag and the number of undo steps are part of the text, so a failed
    // open that touched one of them is noticed.
    s << ", '" << d.GetTitle() << "' '" << d.GetPathName() << "', modified " << d.IsModified()
      << ", steps " << d.m_UndoManager.GetUndoCount();
    return s.str();
}

// Counts the entries directly in the folder, whatever their names, so a temporary file left behind
// by a save raises the number.
int FileCount(const fs::path& folder) {
    return int(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

class DocumentTest : public DocFixture {};

// A document becomes the current one when it is made. When the newer one goes there is no current
// document at all: the older one does not get its place back.
TEST_F(DocumentTest, IsTheCurrentDocumentWhileItLives) {
    EXPECT_EQ(GetCurrentDoc(), &doc);
    {
        CVantoraDoc other;
        EXPECT_EQ(GetCurrentDoc(), &other);
    }
    EXPECT_EQ(GetCurrentDoc(), nullptr);
}

TEST_F(DocumentTest, NewBannerHasTheConfiguredBackgroundAndOneEmptyFrame) {
    // Values other than the default 468 by 60, so the banner must have taken them from the
    // application.
    app.m_nNewBannerWidth = 300;
    app.m_nNewBannerHeight = 50;
    app.m_crNewBannerFill = RGB(0x10, 0x80, 0xF0);
    app.m_crJpegBackground = 0x123456;
    // Set beforehand so that the cleared flag below is the work of OnNewDocument.
    doc.SetModifiedFlag(TRUE);
    ASSERT_TRUE(doc.OnNewDocument());

    ASSERT_EQ(doc.GetFrameCount(), 1);
    CAnimFrame* frame = doc.GetFrame(0);
    EXPECT_TRUE(frame->m_ObjList.IsEmpty());
    EXPECT_EQ(doc.m_nWidth, 300);
    EXPECT_EQ(doc.m_nHeight, 50);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), "Untitled");
    // The 0x123456 set above is gone: a new document puts the JPEG background back to white.
    EXPECT_EQ(app.m_crJpegBackground, 0xFFFFFFu);

    CObjItem* background = doc.GetBackgroundItem();
    ASSERT_NE(background, nullptr);
    // The document's own reference is the only one, so releasing it frees the background.
    EXPECT_EQ(background->GetRefCount(), 1);
    EXPECT_EQ(background->GetObject()->m_nKind, CDibObject::kShape);
    CShapeElement* element = doc.GetBackgroundElement();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetPathGear()->GetType(), PathGearType::Rectangle);
    EXPECT_EQ(element->m_nBevelOn, 0);
    EXPECT_EQ(element->m_dStrokeWidth, 0.0);
    EXPECT_EQ(doc.GetBackgroundOutline()->m_dWidth, 300.0);
    EXPECT_EQ(doc.GetBackgroundOutline()->m_dHeight, 50.0);
    EXPECT_EQ(background->GetObject()->GetWidth(), 300);
    EXPECT_EQ(background->GetObject()->GetHeight(), 50);

    // Drawn as items are: opaque fill colour over the destination.
    DibPtr canvas = Filled32(300, 50, 0xFF000000);
    // The canvas starts as opaque black, so a background that was not drawn would leave black in
    // the middle pixel read below.
    doc.DrawBackground(canvas.get(), POINT{0, 0}, 1);
    EXPECT_EQ(GetPx(canvas.get(), 150, 25), 0xFF1080F0u); // ARGB of R 0x10, G 0x80, B 0xF0

    // The views let go of the old frames first, then get the new one.
    EXPECT_EQ(edit.updates, (std::vector<SUpdate>{{nullptr, kHintFrames, nullptr},
                                                  {nullptr, kHintFrames, frame}}));
    // The editing view and the frames list are told the same things in the same order.
    EXPECT_EQ(frames.updates, edit.updates);
    EXPECT_EQ(doc.m_UndoManager.GetUndoMenuState().text, "Can't &Undo");
    EXPECT_FALSE(doc.m_UndoManager.GetUndoMenuState().enabled);
}

TEST_F(DocumentTest, NewDocumentEmptiesTheHistoryAndReleasesTheOldContents) {
    ASSERT_TRUE(doc.OnNewDocument());
    CAnimFrame* old = doc.GetFrame(0);
    // The extra reference keeps the old frame alive after the document lets go of it. Without it
    // the count read below would come from freed memory, and a new frame could stand at the same
    // address.
    old->AddRef();
    // Gives the history a step, so that its being empty after the second new document means
    // something.
    doc.ResizeCanvas(200, 40);
    ASSERT_EQ(doc.m_UndoManager.GetUndoCount(), 1);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
    // Just the test's reference is left, so neither the document nor the emptied history still
    // holds the frame.
    EXPECT_EQ(old->GetRefCount(), 1);
    EXPECT_NE(doc.GetFrame(0), old);
    old->Release();
}

TEST_F(DocumentTest, ResizeCanvasPushesAnUndoableCommand) {
    ASSERT_TRUE(doc.OnNewDocument());
    CAnimFrame* frame = doc.GetFrame(0);
    edit.updates.clear();

    // A new banner is already 468 by 60. Resizing to the same size makes no step, sets no flag and
    // tells no view.
    doc.ResizeCanvas(468, 60);
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(edit.updates.empty());

    doc.ResizeCanvas(728, 90);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_nWidth, 728);
    // The outline and the rendered bitmap are checked beside the banner's own size, since the
    // three are stored apart and must change together.
    EXPECT_EQ(doc.GetBackgroundOutline()->m_dWidth, 728.0);
    EXPECT_EQ(doc.GetBackgroundItem()->GetObject()->GetWidth(), 728);
    EXPECT_EQ(LastOf(edit.updates), (SUpdate{nullptr, kHintFrames, frame}));
    EXPECT_EQ(doc.m_UndoManager.GetUndoMenuState().text, "Undo Resize Banner");

    // Cleared so that the next check shows Undo itself marking the document as modified.
    doc.SetModifiedFlag(FALSE);
    doc.OnEditUndo();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_nWidth, 468);
    EXPECT_EQ(doc.m_nHeight, 60);
    EXPECT_EQ(doc.GetBackgroundOutline()->m_dWidth, 468.0);
    EXPECT_EQ(doc.GetBackgroundOutline()->m_dHeight, 60.0);
    EXPECT_EQ(doc.GetBackgroundItem()->GetObject()->GetWidth(), 468);
    EXPECT_EQ(doc.GetBackgroundItem()->GetObject()->GetHeight(), 60);
    EXPECT_EQ(doc.m_UndoManager.GetRedoMenuState().text, "Redo Resize Banner");

    // Redo must bring back the size, the outline and the bitmap, and turn the menu text to "Undo"
    // again.
    doc.OnEditRedo();
    EXPECT_EQ(doc.m_nWidth, 728);
    EXPECT_EQ(doc.m_nHeight, 90);
    EXPECT_EQ(doc.GetBackgroundOutline()->m_dHeight, 90.0);
    EXPECT_EQ(doc.GetBackgroundItem()->GetObject()->GetHeight(), 90);
    EXPECT_EQ(doc.m_UndoManager.GetUndoMenuState().text, "Undo Resize Banner");
}

TEST_F(DocumentTest, ResizeCanvasRefusesSidesOutsideTheBannerRange) {
    ASSERT_TRUE(doc.OnNewDocument());
    // Each limit is passed by one side while the other is good, then both are negative. With the
    // accepted 2000 by 1 below, this fixes the range at 1 to 2000 for a side.
    const std::pair<int, int> sizes[] = {{0, 60}, {468, 0}, {2001, 60}, {468, 2001}, {-5, -5}};
    for (auto [w, h] : sizes) {
        EXPECT_FALSE(doc.ResizeCanvas(w, h)) << w << " x " << h;
        EXPECT_EQ(doc.m_nWidth, 468);
        EXPECT_EQ(doc.m_nHeight, 60);
    }
    // Five refusals left neither a step nor a modified flag.
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.ResizeCanvas(2000, 1));
    EXPECT_EQ(doc.GetBackgroundItem()->GetObject()->GetWidth(), 2000);
}

TEST_F(DocumentTest, BannerUndoRestoresTheOutlineSizeItReallyHad) {
    // A stroke set after the resize makes the fitted size differ from the saved one.
    ASSERT_TRUE(doc.OnNewDocument());
    doc.ResizeCanvas(1, 1);
    // Set directly on the element, so the undo list knows nothing of it and the resize is still
    // the latest step.
    doc.GetBackgroundElement()->m_dStrokeWidth = 5;
    ASSERT_TRUE(doc.FitBackgroundToBanner());
    // A stroke of 5 is wider than the whole banner. The outline stays at 1 and does not shrink to
    // zero or below.
    EXPECT_EQ(doc.GetBackgroundOutline()->m_dWidth, 1.0);
    EXPECT_EQ(doc.GetBackgroundOutline()->m_dHeight, 1.0);
    doc.OnEditUndo();
    // The full 468 by 60 from before the resize, although the element now has the wide stroke.
    EXPECT_EQ(doc.GetBackgroundOutline()->m_dWidth, 468.0);
    EXPECT_EQ(doc.GetBackgroundOutline()->m_dHeight, 60.0);
    doc.OnEditRedo();
    EXPECT_EQ(doc.GetBackgroundOutline()->m_dWidth, 1.0);
}

TEST_F(DocumentTest, OpeningAMissingFileNamesItAndLeavesTheDocumentAlone) {
    ASSERT_TRUE(doc.OnNewDocument());
    CAnimFrame* frame = doc.GetFrame(0);
    const std::string missing = GetPrivateTempPath("no-such-banner.vtb");
    EXPECT_FALSE(doc.OnOpenDocument(missing));
    EXPECT_EQ(messages, (std::vector<std::string>{"The file '" + missing + "' does not exist."}));
    ASSERT_EQ(doc.GetFrameCount(), 1);
    // The same frame object and not an equal one: the missing file was noticed before the contents
    // were cleared.
    EXPECT_EQ(doc.GetFrame(0), frame);
}

// A file that is there but cannot be read is named with the reason, and the document stays.
TEST_F(DocumentTest, AFileThatCannotBeReadIsNamedWithTheReasonAndTheDocumentStays) {
    const fs::path folder = UnprivilegedFolder("doc-open-special");
    ASSERT_FALSE(folder.empty());
    // Opening a pipe for reading normally waits until someone opens it for writing, so a plain
    // open would hang here.
    const CNamedPipe pipe(folder / "pipe.vtb");
    ASSERT_TRUE(pipe.IsMade());
    const fs::path secret = folder / "secret.vtb";
    {
        // The contents would make a readable banner, so permission is the one thing that can stop
        // the open.
        std::ofstream out(secret, std::ios::binary);
        out << "OK";
    }
    // A link to itself: the reason is the system's own text, not a fixed one.
    const fs::path loop = folder / "loop.vtb";
    // The target is the link's own name, relative to its folder, so following it leads back to
    // itself.
    fs::create_symlink(loop.filename(), loop);
    // Owned by another user than the one who opens it.
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    // Run as root, the file belongs to root and 0600 shuts the other user out. Otherwise the
    // test's user owns it and would still get in, so the owner's bits must go too.
    if (::geteuid() != 0)
        fs::permissions(secret, fs::perms::none);
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {pipe.Path().string(), "it is not a regular file"},
        {folder.string(), "it is a folder"},
        {"/dev/null", "it is not a regular file"},
        {secret.string(), "you are not allowed to read it"},
        {loop.string(), "Too many levels of symbolic links"},
    };
    // Named before the check: the private folder is not the check user's.
    const std::string work = GetPrivateTempPath("work.vtb");
    // The opens run as the check user, since root could read the secret file whatever its mode.
    RunAsCheckUser([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path);
            CScriptedDoc target;
            ASSERT_TRUE(target.OnNewDocument());
            // With a path, a set flag and a banner in place, there is something to lose. Describe
            // covers them before and after.
            target.SetPathName(work);
            target.SetModifiedFlag(TRUE);
            const std::string before = Describe(target);
            CAnimFrame* frame = target.GetFrame(0);
            messages.clear();
            // Starts as TRUE so that an open which never came back does not pass for a refused
            // one.
            BOOL opened = TRUE;
            // Runs the open under the pipe's watch, and fails if it did not end without help from
            // a writer.
            EXPECT_TRUE(pipe.FinishesAlone([&] { opened = target.OnOpenDocument(c.path); }))
                << "the open waited on the pipe";
            EXPECT_FALSE(opened);
            EXPECT_EQ(messages, std::vector<std::string>{"The file '" + c.path +
                                                         "' cannot be opened: " + c.reason + "."});
            EXPECT_EQ(Describe(target), before);
            EXPECT_EQ(target.GetFrame(0), frame);
            EXPECT_EQ(target.GetPathName(), work);
            EXPECT_TRUE(target.IsModified());
        }
    });
    fs::remove_all(folder);
}

TEST_F(DocumentTest, AnUnreadableFileLeavesWhatNewMakesBeforeItSpeaks) {
    app.m_nNewBannerWidth = 120;
    app.m_nNewBannerHeight = 30;
    app.m_crNewBannerFill = RGB(1, 2, 3);
    // Never opens a file, so it shows what a plain new document looks like under the same
    // settings.
    CVantoraDoc reference;
    ASSERT_TRUE(reference.OnNewDocument());
    const fs::path folder = TestFolder("doc-open");
    // The first is refused by its first two bytes with nothing filled in, the second after half a
    // banner was put into the document. Both must end in the same state.
    const std::pair<const char*, const char*> files[] = {{"not a banner.vtb", "GIF89a, no"},
                                                         {"half a banner.vtb", "HB"}};
    for (auto [name, bytes] : files) {
        SCOPED_TRACE(name);
        WriteText(folder / name, bytes);
        CScriptedDoc target; // the real reader for all but "HB"
        target.AddView(&edit);
        ASSERT_TRUE(target.OnNewDocument());
        // The colours, the flag and the JPEG background below are moved away from their
        // new-document values, so a reset that skips one of them is seen.
        target.m_nColors = 64;
        target.SetModifiedFlag(TRUE);
        messages.clear();
        progress.calls.clear();
        edit.updates.clear();
        app.m_crJpegBackground = 0x654321;
        std::string shown;
        // Takes the place of the fixture's hook to capture the document at the moment the message
        // is shown, not just after the open returns. By then the views must have the new frame as
        // well.
        SetMessageBoxHook([&](const std::string& text, UINT) {
            messages.push_back(text);
            shown = Describe(target);
            EXPECT_EQ(LastOf(edit.updates), (SUpdate{nullptr, kHintFrames, target.GetFrame(0)}));
            return IDOK;
        });

        ASSERT_FALSE(target.OnOpenDocument((folder / name).string()));
        EXPECT_EQ(messages,
                  (std::vector<std::string>{std::string("Loading the project from file '") + name +
                                            "' failed!"}));
        // Equal already while the message is up: the document was reset first and the user told
        // afterwards.
        EXPECT_EQ(shown, Describe(reference));
        EXPECT_EQ(Describe(target), Describe(reference));
        EXPECT_EQ(target.GetBackgroundOutline()->GetType(), PathGearType::Rectangle);
        // The rendered background is compared too, since Describe covers the outline and the
        // colour but not the bitmap.
        EXPECT_EQ(Pixels(target.GetBackgroundItem()->GetObject()->GetBitmap()),
                  Pixels(reference.GetBackgroundItem()->GetObject()->GetBitmap()));
        EXPECT_EQ(app.m_crJpegBackground, 0xFFFFFFu);
        EXPECT_EQ(progress.calls.front(), "pos 0");
        EXPECT_EQ(progress.calls.at(1), "begin Loading from file " + std::string(name));
        // The progress display is closed on the failing path as well.
        EXPECT_EQ(progress.calls.back(), "end");
    }
}

TEST_F(DocumentTest, AReadableFileNamesTheDocument) {
    const fs::path folder = TestFolder("doc-read");
    // Two dots in the name: the title keeps all of it, while the export name loses just the last
    // extension.
    const fs::path path = folder / "spring.sale.vtb";
    WriteText(path, "OK");
    CScriptedDoc scripted;
    // Opened without a new banner before it, so both frames come from the reader.
    ASSERT_TRUE(scripted.OnOpenDocument(path.string()));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(scripted.GetFrameCount(), 2);
    EXPECT_EQ(scripted.GetPathName(), path.string());
    EXPECT_EQ(scripted.GetTitle(), "spring.sale.vtb");
    EXPECT_EQ(GetDefaultExportName(&scripted), "spring.sale");
    EXPECT_EQ(progress.calls,
              (std::vector<std::string>{"pos 0", "begin Loading from file spring.sale.vtb",
                                        "pos 50", "end"}));
}

TEST_F(DocumentTest, AFailedSaveLeavesTheTargetAndTheFlagAsTheyWere) {
    const fs::path folder = TestFolder("doc-save-fail");
    const fs::path path = folder / "banner.vtb";
    WriteText(path, "previous work");
    // The writer throws midway.
    CScriptedDoc target;
    target.failWrite = true;
    target.SetModifiedFlag(TRUE);
    EXPECT_FALSE(target.OnSaveDocument(path.string()));
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Saving the project to file 'banner.vtb' failed!"}));
    EXPECT_TRUE(target.IsModified());
    // The writer had already put out "OK" when it threw, so those bytes went somewhere other than
    // the target.
    EXPECT_EQ(ReadAll(path), "previous work");
    // What the broken save wrote is removed; the old banner is the one entry in the folder.
    EXPECT_EQ(FileCount(folder), 1);
}

// A save that fails or is refused says why after its message, in the user's words where there
// are some, in the system's own otherwise; nothing is written.
TEST_F(DocumentTest, AFailedSaveNamesTheReason) {
    const fs::path base = UnprivilegedFolder("doc-save-reason");
    ASSERT_FALSE(base.empty());
    // Giving files to a second user takes root, so the cases marked others depend on this.
    const bool two = CanActAsTwoUsers();
    WriteText(base / "locked.vtb", "previous work");
    GiveToCheckUser(base / "locked.vtb");
    // The check user owns the file and may read it, so the missing write permission is the reason
    // for the refusal.
    ASSERT_EQ(::chmod((base / "locked.vtb").c_str(), 0444), 0);
    fs::create_symlink("loop.vtb", base / "loop.vtb");
    fs::create_directory(base / "folder.vtb");
    // A plain file, used below as if it were a folder in a path.
    WriteText(base / "plain", "previous work");
    // The temporary folder's kind: another user's link and file, where the user may write.
    const fs::path shared = base / "shared";
    fs::create_directory(shared);
    WriteText(base / "notes.txt", "previous work");
    GiveToCheckUser(base / "notes.txt");
    // The link points to a file the check user owns. The target would allow the save, so the owner
    // of the link is what forbids it.
    fs::create_symlink(base / "notes.txt", shared / "link.vtb");
    WriteText(shared / "theirs.vtb", "previous work");
    // Open to every user for writing, so the refusal cannot come from the file's mode.
    ASSERT_EQ(::chmod((shared / "theirs.vtb").c_str(), 0666), 0);
    if (two) {
        // lchown changes the link itself; chown would follow it and give away notes.txt instead.
        ASSERT_EQ(::lchown((shared / "link.vtb").c_str(), kTeammateId, kTeamGroupId), 0);
        ASSERT_EQ(::chown((shared / "theirs.vtb").c_str(), kTeammateId, kTeamGroupId), 0);
    }
    // Writable by everyone with the sticky bit, as temporary folders are. It is set with chmod
    // because the mode given at creation is cut down by the umask.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const struct {
        fs::path path;
        const char* reason;
        bool full; // the disk has no room
        bool others;
    } cases[] = {
        {base / "locked.vtb", "You are not allowed to write it.", false, false},
        {base / "loop.vtb", "Its links lead round in a loop.", false, false},
        {base / "folder.vtb", "It is a folder.", false, false},
        {base / "gone" / "banner.vtb", "Its folder does not exist.", false, false},
        {base / "plain" / "banner.vtb", "Not a directory.", false, false},
        {base / "banner.vtb", "It would pass the size limit for files.", true, false},
        {shared / "link.vtb", "It is another user's link in a shared folder.", false, true},
        {shared / "theirs.vtb", "It is another user's file in a shared folder.", false, true},
    };
    RunAsCheckUser([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path.string());
            if (c.others && !two)
                continue; // only root can give the teammate a file
            // The names are taken before the save and compared afterwards, so neither a new file
            // nor a leftover temporary one goes unnoticed.
            const std::vector<std::string> names = NamesOnDisk(base);
            messages.clear();
            doc.SetModifiedFlag(TRUE);
            BOOL saved = TRUE;
            {
                // The limit lives in this block alone: it covers the save and is lifted before the
                // checks run. It is made just for the case that asks for a full disk.
                std::optional<CFileSizeLimit> full;
                if (c.full)
                    full.emplace(10);
                saved = doc.OnSaveDocument(c.path.string());
            }
            EXPECT_FALSE(saved);
            EXPECT_EQ(messages, std::vector<std::string>{"Saving the project to file '" +
                                                         c.path.filename().string() +
                                                         "' failed!\n" + c.reason});
            EXPECT_TRUE(doc.IsModified());
            EXPECT_EQ(NamesOnDisk(base), names);
            // The contents are read after every case, as a file could lose them while its name
            // stays.
            EXPECT_EQ(ReadAll(base / "locked.vtb"), "previous work");
            EXPECT_EQ(ReadAll(base / "notes.txt"), "previous work");
            EXPECT_EQ(ReadAll(shared / "theirs.vtb"), "previous work");
        }
    });
    ::chmod(shared.c_str(), 0700);
    fs::remove_all(base);
}

TEST_F(DocumentTest, ASaveReplacesTheTargetOnlyWhenComplete) {
    const fs::path folder = TestFolder("doc-save");
    const fs::path path = folder / "banner.vtb";
    WriteText(path, "previous work");
    // Set explicitly, so the check below shows that the replacement took over the old file's
    // permissions and not the defaults for a new file.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    CScriptedDoc scripted;
    scripted.SetModifiedFlag(TRUE);
    ASSERT_TRUE(scripted.OnSaveDocument(path.string()));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(scripted.IsModified());
    EXPECT_EQ(ReadAll(path), "OK");
    // The file that the new contents went through is gone once the save is complete.
    EXPECT_EQ(FileCount(folder), 1);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"pos 0", "begin Saving to file banner.vtb",
                                                        "pos 100", "end"}));

    // A folder that does not exist: nothing can be made there.
    messages.clear();
    EXPECT_FALSE(scripted.OnSaveDocument((folder / "missing" / "b.vtb").string()));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(DocumentTest, FindsImagesAnywhereAndRendersMissingBitmaps) {
    ASSERT_TRUE(doc.OnNewDocument());
    // A built-in pattern used only as the stroke pattern of an object in the last frame.
    doc.AddFrame(new CAnimFrame);
    auto* element = new CShapeElement;
    element->SetPathGear(CreateShapePathGear(PathGearType::Rectangle, 10, 5));
    auto* pattern = new CResImageSource(326);
    // The stroke pattern of an item in the second frame is about the last place a search would
    // reach: one that stops at the first frame, or looks at fills alone, misses it.
    element->m_StrokePaint.SetPattern(pattern);
    auto* object = new CDibObject(CDibObject::kShape);
    object->SetContent(element);
    auto* item = new CObjItem;
    item->SetObject(object);
    doc.GetFrame(1)->m_ObjList.AddTail(item);

    // The same object comes back, so an image already in use can be shared. The unused number
    // gives null.
    EXPECT_EQ(doc.FindResImageSource(326), pattern);
    EXPECT_EQ(doc.FindResImageSource(327), nullptr);

    // The item was put into the frame without being rendered, which is the state that
    // RenderMissingBitmaps looks for.
    ASSERT_EQ(object->GetBitmap(), nullptr);
    doc.RenderMissingBitmaps();
    ASSERT_NE(object->GetBitmap(), nullptr);
    EXPECT_EQ(object->GetWidth(), 10);
}

namespace {

// A step that names the items it changes and changes nothing itself.
class CItemsStep : public CUndoCmd {
public:
    explicit CItemsStep(std::vector<CObjItem*> items) : m_Items(std::move(items)) {}
    // Tells the document which items the step is about; from this it finds the frame to show.
    std::vector<CObjItem*> GetEditedItems() const override { return m_Items; }

private:
    // Plain pointers with no reference taken: the items must outlive the step's use.
    std::vector<CObjItem*> m_Items;
};

} // namespace

// Undo and Redo first show the frame holding what the step changes, with the frames selection
// on it; a step whose items stand in the shown frame, or in no frame, changes no frame.
TEST_F(DocumentTest, UndoAndRedoShowTheFrameHoldingTheStep) {
    CAnimFrame* f[3];
    for (CAnimFrame*& frame : f) {
        frame = new CAnimFrame;
        doc.AddFrame(frame);
    }
    auto* alone = new CObjItem;
    f[0]->m_ObjList.AddTail(alone);
    // One item may stand in several frames.
    auto* shared = new CObjItem;
    f[1]->m_ObjList.AddTail(shared);
    f[2]->m_ObjList.AddTail(shared);
    CObjItem outside;
    doc.UpdateAllViews(nullptr, kHintObjects, f[2]);
    // The fake list merely records its updates, so the selection was set by the document.
    EXPECT_EQ(Selection(), std::vector<CAnimFrame*>{f[2]});

    // Reading the table: alone moves the view from f[2] to f[0]. The shared item leaves f[2]
    // shown, as it stands there too, but from f[0] it goes to f[1], the first frame that holds it.
    // An item in no frame leaves f[1] shown.
    const struct {
        CObjItem* item;
        CAnimFrame* shownBefore;
        CAnimFrame* shownAfter;
    } cases[] = {
        {alone, f[2], f[0]},    {shared, f[2], f[2]}, {shared, f[0], f[1]},
        {&outside, f[1], f[1]}, {alone, f[0], f[0]},
    };
    for (const auto& c : cases) {
        doc.UpdateAllViews(nullptr, kHintObjects, c.shownBefore);
        // Added as if already carried out, so it can be undone straight away.
        doc.m_UndoManager.AddCommand(new CItemsStep({c.item}));
        doc.OnEditUndo();
        EXPECT_EQ(edit.current, c.shownAfter);
        EXPECT_EQ(Selection(), std::vector<CAnimFrame*>{c.shownAfter});
        // Undo may have changed the shown frame, so it is put back; otherwise Redo would start
        // from the right one and prove nothing.
        doc.UpdateAllViews(nullptr, kHintObjects, c.shownBefore);
        doc.OnEditRedo();
        EXPECT_EQ(edit.current, c.shownAfter);
        EXPECT_EQ(Selection(), std::vector<CAnimFrame*>{c.shownAfter});
    }
}
