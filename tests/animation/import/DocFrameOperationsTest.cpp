/*
 * Tests bringing picture files into a document, as new frames or as an image object on the current
 * frame, and two helpers that reorder frames and even out their objects. The fixture registers a
 * fake editing view and a fake frames list with the document; the import calls receive only the
 * document, so the current frame and the selection reach them through those views. Small GIFs are
 * written by the export code and read back by the import. The failure tests check that a refused
 * import leaves frames, selection, undo list and modified flag as they were.
 */
#include "animation/import/DocFrameOperations.h"
#include "animation/export/ExportTestUtil.h"
#include "animation/export/GifAnimationExport.h"
#include "animation/import/UnifyFrameObjects.h"
#include "common/LastOf.h"
#include "common/NamedPipe.h"
#include "model/document/BrowseImage.h"
#include "model/document/VantoraDoc.h"
#include "model/element/ShapeElement.h"
#include "model/frame/FramesSelection.h"
#include "model/limits/DocLimitChecks.h"
#include "model/outline/PathGearFactory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

// Stands in for the editing view: it records each update and shows no frame until a test sets one.
class CEditViewFake : public IEditView {
public:
    void OnUpdate(IDocView*, int hint, CAnimFrame* frame) override {
        updates.emplace_back(hint, frame);
    }
    CAnimFrame* GetCurrentFrame() const override { return current; }
    // OnUpdate only records, so this changes only when a test assigns it. An import therefore
    // leaves it in place, unlike a view that would follow the hint.
    CAnimFrame* current = nullptr;
    std::vector<std::pair<int, CAnimFrame*>> updates;
};

// Holds a real selection object, so the operations change it as they would in the program, while
// updates are ignored.
class CFramesListFake : public IFramesListView {
public:
    void OnUpdate(IDocView*, int, CAnimFrame*) override {}
    CFramesSelection& GetSelection() override { return selection; }
    CFramesSelection selection;
};

// A document of named frames "A", "B", ... with an editing view and a frames list.
class DocFrameOps : public ExportFixture {
protected:
    // The base set-up runs first. The size matches the 20 x 10 animations that WriteAnimation
    // makes.
    void SetUp() override {
        ExportFixture::SetUp();
        doc.AddView(&edit);
        doc.AddView(&list);
        doc.m_nWidth = 20;
        doc.m_nHeight = 10;
    }
    // Empties the selection while the document still exists. Members are destroyed in reverse
    // order, so doc goes before list, and the list would otherwise still refer to frames at that
    // point.
    void TearDown() override {
        list.selection.ReleaseAll();
        ExportFixture::TearDown();
    }
    // The letter is kept in a map by pointer and not in the frame, which leaves the delay free for
    // the tests to check.
    void MakeFrames(const std::string& names) {
        for (char c : names)
            named[AppendFrame(doc)] = c;
    }
    CAnimFrame* Frame(char name) const {
        for (const auto& [frame, n] : named)
            if (n == name)
                return frame;
        return nullptr;
    }
    void Select(const std::string& names) {
        list.selection.ReleaseAll();
        for (char c : names)
            list.SelectFrame(Frame(c));
    }
    // The frame order by name; frames made by an operation show as '*'.
    std::string Order() const {
        std::string out;
        for (CAnimFrame* f : doc.GetFrames())
            out += named.count(f) ? named.at(f) : '*';
        return out;
    }
    // Copied into a vector so that one comparison covers both the frames and their selection
    // order.
    std::vector<CAnimFrame*> Selection() const {
        return {list.selection.begin(), list.selection.end()};
    }
    // A GIF of n frames, each a box one step further.
    std::string WriteAnimation(const std::string& name, int n) {
        // For n = 3 the delays are 10, 20 and 30 and the 4 x 3 boxes stand at x = 0, 3 and 6, with
        // y = 2. Tests rely on these numbers to recognise imported frames.
        CAnimation anim;
        anim.m_nWidth = 20;
        anim.m_nHeight = 10;
        for (int i = 0; i < n; ++i)
            PlaceImage(AppendFrame(anim, WORD(10 * (i + 1))), SolidImage(4, 3, 0xFF2040C0), 3 * i,
                       2);
        const std::string path = PathOf(name);
        // EXPECT and not ASSERT, because a fatal assertion can only return from a void function.
        EXPECT_TRUE(SaveAnimationAsGif(anim, nullptr, path));
        // Forgets the progress of the save, so that calls recorded later belong to the code under
        // test.
        progress.calls.clear();
        return path;
    }

    CEditViewFake edit;
    CFramesListFake list;
    // Declared after the views, so it is destroyed first and the views it was given are still
    // there at that time.
    CVantoraDoc doc;
    std::map<CAnimFrame*, char> named;
};

TEST_F(DocFrameOps, AddFramesSkipsAFailedFileAndUndoesAsOne) {
    MakeFrames("ABCDE");
    // The current frame B decides where the new frames go, and the selected E does not: they land
    // behind place 1, at places 2 to 4.
    edit.current = Frame('B');
    Select("E");
    const std::string missing = PathOf("missing.gif");
    const std::string three = WriteAnimation("three.gif", 3);
    // Read right before the import, since the first imported image takes this number as its name.
    const int firstName = app.m_nImageNameCounter;

    // One file that loads is enough for success; the missing one costs only its message.
    ASSERT_TRUE(AddFramesFromFiles(doc, {missing, three}));
    EXPECT_EQ(messages, std::vector<std::string>{"Loading file " + missing + " failed!"});
    EXPECT_EQ(Order(), "AB***CDE");
    const std::vector<CAnimFrame*> added(doc.GetFrames().begin() + 2, doc.GetFrames().begin() + 5);
    EXPECT_EQ(Selection(), added);
    EXPECT_EQ(added[0]->m_wDelay, 10);
    EXPECT_EQ(added[2]->m_wDelay, 30);
    // Imported images become image objects with new names.
    const CDibObject* object = added[0]->GetFirstItem()->GetObject();
    EXPECT_NE(object->GetContent(), nullptr);
    EXPECT_EQ(object->m_strName, "Image - " + std::to_string(firstName));
    EXPECT_TRUE(doc.IsModified());
    // The last update names the last of the added frames as the one to show.
    EXPECT_EQ(LastOf(edit.updates), std::make_pair(int(kHintFrames), added[2]));

    doc.OnEditUndo();
    EXPECT_EQ(Order(), "ABCDE");
    EXPECT_EQ(Selection(), std::vector<CAnimFrame*>{Frame('E')});
    doc.OnEditRedo();
    EXPECT_EQ(Order(), "AB***CDE");
    // Compared by pointer with the frames from the first run, so Redo has to put the same objects
    // back and not load the file again.
    EXPECT_EQ(Selection(), added);
}

// When no file loads there is no undo step and no changed selection, but each file still gets its
// own message.
TEST_F(DocFrameOps, AddFramesWhereEveryFileFailsChangesNothing) {
    MakeFrames("AB");
    edit.current = Frame('A');
    Select("B");
    EXPECT_FALSE(AddFramesFromFiles(doc, {PathOf("a.gif"), PathOf("b.xyz")}));
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(Order(), "AB");
    EXPECT_EQ(Selection(), std::vector<CAnimFrame*>{Frame('B')});
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocFrameOps, AddFramesWithoutCurrentFrameGoToTheFront) {
    MakeFrames("AB");
    ASSERT_TRUE(AddFramesFromFiles(doc, {WriteAnimation("two.gif", 2)}));
    EXPECT_EQ(Order(), "**AB");
}

TEST_F(DocFrameOps, MoveSelectedFramesKeepsTheirOrderAndGaps) {
    // n is the shift in frames and front its direction. For "BD", 1, front: B goes from 1 to 0 and
    // D from 3 to 2, A and C fill places 1 and 3, giving "BADC".
    const struct {
        const char* selected;
        int n;
        bool front;
        const char* order;
    } kCases[] = {
        {"BD", 1, true, "BADC"},  // Move To First: n = index of the first selected
        {"AC", 1, false, "BADC"}, // Move To Last: n = frames after the last selected
        {"C", 1, true, "ACBD"},   // Previous
        {"B", 1, false, "ACBD"},  // Next
        {"DB", 1, true, "BADC"},  // selection order does not matter
        {"AB", 0, true, "ABCD"},  // already first
        {"D", 1, false, "ABCD"},  // a step past the end stays at the end
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.selected);
        doc.RemoveAll();
        // Without this the map would hold two frames for each letter, and Frame could return one
        // from the previous case.
        named.clear();
        MakeFrames("ABCD");
        Select(c.selected);
        MoveSelectedFrames(doc, list, c.n, c.front);
        EXPECT_EQ(Order(), c.order);
    }
    // This helper records no undo step of its own; MoveSelectedFramesTo is the call that leaves
    // one.
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
}

TEST_F(DocFrameOps, AddImageObjectTakesTheFirstImageOfAnAnimation) {
    MakeFrames("AB");
    edit.current = Frame('B');
    PlaceImage(Frame('B'), SolidImage(2, 2, 0xFF000000), 0, 0);
    CObjItem* old = Frame('B')->GetFirstItem();
    // An object is selected beforehand so that the test can see the import replace the selection
    // and Undo restore it.
    Frame('B')->m_SelList.AddTail(old);
    const std::string path = WriteAnimation("three.gif", 3);
    const int name = app.m_nImageNameCounter;

    ASSERT_TRUE(AddImageObjectsFromFiles(doc, path));
    CAnimFrame* frame = Frame('B');
    ASSERT_EQ(frame->m_ObjList.GetCount(), 2);
    CObjItem* added = frame->m_ObjList.GetTail();
    // The place comes from the file's first frame, whose box was put at (0, 2); the second and
    // third would give x = 3 and 6.
    EXPECT_EQ(added->m_nX, 0);
    EXPECT_EQ(added->m_nY, 2);
    const CDibObject* object = added->GetObject();
    EXPECT_EQ(object->m_strName, "Image - " + std::to_string(name));
    EXPECT_EQ(object->m_nKind, CDibObject::kImage);
    EXPECT_NE(object->GetContent(), nullptr);
    EXPECT_EQ(object->GetWidth(), 4);
    // Only one number is used up although the file holds three images.
    EXPECT_EQ(app.m_nImageNameCounter, name + 1);
    EXPECT_EQ(frame->m_SelList.GetCount(), 1);
    EXPECT_EQ(frame->m_SelList.GetHead(), added);
    EXPECT_EQ(LastOf(edit.updates), std::make_pair(int(kHintProperty), (CAnimFrame*)nullptr));
    EXPECT_TRUE(doc.IsModified());

    doc.OnEditUndo();
    EXPECT_EQ(frame->m_ObjList.GetCount(), 1);
    EXPECT_EQ(frame->m_SelList.GetHead(), old);
}

TEST_F(DocFrameOps, AddImageObjectFromAFileThatFailsChangesNothing) {
    MakeFrames("A");
    edit.current = Frame('A');
    const std::string path = PathOf("broken.png");
    // Begins like a PNG and then breaks off, so the failure comes from the content and not from a
    // missing file. The temporary stream closes at the end of the statement, before the import
    // reads the file.
    std::ofstream(path, std::ios::binary) << "\x89PNG broken";
    EXPECT_FALSE(AddImageObjectsFromFiles(doc, path));
    EXPECT_EQ(messages, std::vector<std::string>{"Loading file " + path + " failed!"});
    EXPECT_EQ(Frame('A')->m_ObjList.GetCount(), 0);
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
}

TEST_F(DocFrameOps, APipeAFolderOrADeviceIsRefusedAtOnceByEveryPictureOpen) {
    MakeFrames("AB");
    edit.current = Frame('A');
    Select("B");
    // Opening a pipe for reading normally waits until something opens it for writing. Nothing does
    // here, so an import that opens the path before checking what it is would hang.
    const CNamedPipe pipe(PathOf("pipe.gif"));
    ASSERT_TRUE(pipe.IsMade());
    // Ends like a picture file, so the name alone gives no ground to refuse it.
    const std::string folder = PathOf("pictures.png");
    std::filesystem::create_directory(folder);
    for (const std::string& path : {pipe.Path().string(), folder, std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        messages.clear();
        // Both start as TRUE, so the FALSE checked below must come from the calls.
        BOOL frames = TRUE, object = TRUE;
        CImageSource* browsed = nullptr;
        EXPECT_TRUE(pipe.FinishesAlone([&] {
            frames = AddFramesFromFiles(doc, {path});
            object = AddImageObjectsFromFiles(doc, path);
            browsed = FindOrLoadFileImage(&doc, path); // a fill's or texture's Browse...
        })) << "an open waited on the pipe";
        EXPECT_FALSE(frames);
        EXPECT_FALSE(object);
        EXPECT_EQ(browsed, nullptr);
        // Three ways to open a picture, one message from each.
        EXPECT_EQ(messages, std::vector<std::string>(3, "Loading file " + path + " failed!"));
        EXPECT_EQ(Order(), "AB");
        EXPECT_EQ(Selection(), std::vector<CAnimFrame*>{Frame('B')});
        EXPECT_EQ(Frame('A')->m_ObjList.GetCount(), 0);
        EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST_F(DocFrameOps, FilesWhoseFramesWouldPassTheFrameLimitAreSkipped) {
    MakeFrames("AB");
    // Leaves room for exactly two frames.
    while (doc.GetFrameCount() < DocLimits::kMaxFrames - 2)
        AppendFrame(doc);
    edit.current = Frame('A');
    Select("B");
    // Three frames would pass the limit by one: that file stays out, the next one fits.
    ASSERT_TRUE(
        AddFramesFromFiles(doc, {WriteAnimation("three.gif", 3), WriteAnimation("two.gif", 2)}));
    EXPECT_EQ(messages, std::vector<std::string>{DescribeLimit(ELimit::kFrames)});
    EXPECT_EQ(doc.GetFrameCount(), DocLimits::kMaxFrames);
    // The two new frames stand behind the current A and before B; the last '*' is one of the
    // unnamed filler frames.
    EXPECT_EQ(Order().substr(0, 5), "A**B*");
    EXPECT_EQ(Selection().size(), 2u);
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 1);

    // At the limit nothing more comes in, and nothing changes.
    messages.clear();
    // Cleared because the first import set it; only then can the check at the end show that the
    // refused import did not.
    doc.SetModifiedFlag(FALSE);
    const std::vector<CAnimFrame*> frames = doc.GetFrames();
    const std::vector<CAnimFrame*> selection = Selection();
    EXPECT_FALSE(AddFramesFromFiles(doc, {WriteAnimation("one.gif", 1)}));
    EXPECT_EQ(messages, std::vector<std::string>{DescribeLimit(ELimit::kFrames)});
    EXPECT_EQ(doc.GetFrames(), frames);
    EXPECT_EQ(Selection(), selection);
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 1);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocFrameOps, AnImageObjectThatWouldPassTheTotalChangesNothing) {
    MakeFrames("A");
    edit.current = Frame('A');
    // Four boxes whose renders count the whole total: 8190 and a pixel of rounding on each side
    // make 2^13 a side. Their outlines tell; they are not drawn.
    for (int i = 0; i < 4; ++i) {
        auto* shape = new CShapeElement;
        // Each box counts (8190 + 2) squared = 2^26 pixels, so four make 2^28, and even a 4 x 3
        // image is then too much.
        shape->SetPathGear(CreateShapePathGear(PathGearType::Rectangle, 8190, 8190));
        shape->m_nBevelOn = 0;
        auto* object = new CDibObject(CDibObject::kShape);
        object->SetContent(shape);
        auto* item = new CObjItem;
        item->SetObject(object);
        Frame('A')->m_ObjList.AddTail(item);
    }
    const std::string path = WriteAnimation("one.gif", 1);
    const int name = app.m_nImageNameCounter;

    EXPECT_FALSE(AddImageObjectsFromFiles(doc, path));
    EXPECT_EQ(messages, std::vector<std::string>{DescribeLimit(ELimit::kTotalPixels)});
    // Asked for the refusal, the caller shows it and no message box comes up.
    std::string refusal;
    // The same refusal with a string to fill: the text goes there, and the message count stays at
    // the one from the call before.
    EXPECT_FALSE(AddImageObjectsFromFiles(doc, path, &refusal));
    EXPECT_EQ(refusal, DescribeLimit(ELimit::kTotalPixels));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Frame('A')->m_ObjList.GetCount(), 4);
    // A refused import must not use up an image number either.
    EXPECT_EQ(app.m_nImageNameCounter, name);
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST(UnifyFrameObjects, EveryFramePlacesEveryDrawableOnce) {
    CAnimation anim;
    CAnimFrame* f1 = AppendFrame(anim);
    CAnimFrame* f2 = AppendFrame(anim);
    CAnimFrame* f3 = AppendFrame(anim);
    PlaceImage(f1, SolidImage(1, 1, 0xFF000001), 1, 1);
    PlaceImage(f1, SolidImage(1, 1, 0xFF000002), 2, 2);
    PlaceImage(f2, SolidImage(1, 1, 0xFF000003), 5, 5);
    // f3 shows f1's second drawable at a place of its own.
    CObjItem* moved = new CObjItem(**std::next(f1->m_ObjList.begin()));
    // The copied item has a place of its own but still refers to the same drawable, so moving it
    // leaves f1 untouched.
    moved->m_nX = moved->m_nY = 7;
    f3->m_ObjList.AddTail(moved);
    const CDibObject* a = f1->m_ObjList.GetHead()->GetObject();
    const CDibObject* b = moved->GetObject();
    const CDibObject* c = f2->m_ObjList.GetHead()->GetObject();

    UnifyFrameObjects(anim);
    // The x of each drawable by frame. A frame keeps its own places and takes the missing ones
    // from another frame: f1 gets 5 from f2, f2 gets 1 and 2 from f1, and f3 keeps 7 for the
    // second drawable while taking 1 and 5.
    const std::vector<std::vector<int>> places = {{1, 2, 5}, {1, 2, 5}, {1, 7, 5}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CAnimFrame* frame = anim.GetFrame(i);
        ASSERT_EQ(frame->m_ObjList.GetCount(), 3);
        std::vector<const CDibObject*> objects;
        std::vector<int> xs;
        for (const CObjItem* item : frame->m_ObjList) {
            objects.push_back(item->GetObject());
            xs.push_back(item->m_nX);
        }
        // The drawables are compared by pointer and in order, so every frame has to list the same
        // three objects in the same sequence.
        EXPECT_EQ(objects, (std::vector<const CDibObject*>{a, b, c}));
        EXPECT_EQ(xs, places[size_t(i)]);
    }
}

} // namespace
