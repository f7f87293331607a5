// Building an effect's frames into the document: where the steps go in each mode, one command
// that takes everything back, the snapshot, and the refusals that change nothing.
#include "animation/effects/EffectFrameBuilder.h"
#include "animation/effects/EffectItemSet.h"
#include "animation/effects/EffectItemTestUtil.h"
#include "common/LastOf.h"
#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "model/element/ShapeElement.h"
#include "model/frame/FramesSelection.h"
#include "model/limits/DocLimitChecks.h"
#include "model/outline/PathGearFactory.h"
#include "platform/Hooks.h"
#include "platform/SystemMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <vector>

using namespace effect_items_test;

namespace {

// Objects made by these tests sit at x 3 to 40, far below this mark, so the position alone tells
// Describe which items a build added.
constexpr int kStepMark = 1000; // step items sit at x = 1000 + their step

// The same header, palette and pixels, or both null.
bool SameDib(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b) {
    // With one null the result is false, with both null it is true; past this point both pointers
    // can be read.
    if (!a || !b)
        return a == b;
    // The sizes are compared first, so memcmp runs only on blocks of equal length and cannot read
    // past the shorter one.
    return GetDibTotalSize(a) == GetDibTotalSize(b) && std::memcmp(a, b, GetDibTotalSize(a)) == 0;
}

// An item whose step i is a small image item at x = 1000 + i, and that runs out of memory at
// one step when told to.
class CRecordingTransition : public CTransitionEffect {
public:
    explicit CRecordingTransition(DWORD flags) : CTransitionEffect("Marker", flags, 0) {}
    CObjItem* RenderStep(const CObjItem*, int i, int) override {
        // The throw comes before the step is recorded, so rendered lists only the steps that
        // produced an item.
        if (i == m_nFailAt)
            throw std::bad_alloc();
        rendered.push_back(i);
        CObjItem* item = NewImageItem(Filled32(2, 2, 0xFF00FF00), kStepMark + i, 0);
        return item;
    }
    // Steps count from 0, so -1 matches none of them and no step fails unless a test sets this.
    int m_nFailAt = -1;
    std::vector<int> rendered;
};

// Stands in for the frames list: it keeps a real selection, which a build and its undo change, and
// notes each update's hint and frame in order of arrival.
class CFramesListRecorder : public IFramesListView {
public:
    void OnUpdate(IDocView*, int hint, CAnimFrame* frame) override {
        updates.emplace_back(hint, frame);
    }
    CFramesSelection& GetSelection() override { return selection; }
    CFramesSelection selection;
    std::vector<std::pair<int, CAnimFrame*>> updates;
};

// Captions, ranges and the end go into one list so that their order can be checked. Positions are
// kept apart, because a build of 300 steps reports 300 of them.
class CProgressCalls : public IProgressDisplay {
public:
    void Begin(const std::string& caption) override { calls.push_back("begin " + caption); }
    void SetRange(int lower, int upper) override {
        calls.push_back("range " + std::to_string(lower) + ".." + std::to_string(upper));
    }
    void SetPos(int pos) override { positions.push_back(pos); }
    void End() override { calls.push_back("end"); }
    std::vector<std::string> calls;
    std::vector<int> positions;
};

// Holds a 40 x 20 document with one recording view, and takes over message boxes and progress.
// Tests describe frames as strings, run Build, then compare Describe and Delays with what they
// expect.
class EffectFrameBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.m_nWidth = 40;
        doc.m_nHeight = 20;
        doc.AddView(&list);
        SetProgressDisplay(&progress);
        // The text is kept and IDOK answered at once, so no box waits for a user. The lambda
        // captures this, which is why TearDown has to remove the hook before the fixture goes
        // away.
        SetMessageBoxHook([this](const std::string& text, UINT) {
            messages.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override {
        SetMessageBoxHook({});
        SetProgressDisplay(nullptr);
        // Only the two tests about size set this hook, but clearing it here keeps their made-up
        // memory figure from reaching the tests that follow, even when one stops at a failed
        // ASSERT.
        SetAvailableMemoryHook({});
        list.selection.ReleaseAll();
        // list is declared after doc and so is destroyed before it; taking the view off here means
        // the document does not outlive a view it still knows.
        doc.RemoveView(&list);
    }

    // Frames from a description: frames split by '|', each a list of object x positions; '*'
    // after a position marks the object selected.
    void MakeFrames(const std::vector<std::vector<std::string>>& frames, WORD delay = 7) {
        for (const auto& objects : frames) {
            auto* frame = new CAnimFrame;
            // The default of 7 differs from the 25 and 60 that Build passes, so Delays shows which
            // frames a build has written to and which it left alone.
            frame->m_wDelay = delay;
            for (const std::string& object : objects) {
                // std::stoi stops at the first character that is not a digit, so "20*" gives 20
                // and the mark needs no stripping. The text must start with a number, otherwise
                // stoi throws.
                CObjItem* item = NewImageItem(Filled32(3, 3, 0xFF2040C0), std::stoi(object), 1);
                frame->m_ObjList.AddTail(item);
                // A selected object is the same item in both lists, not a copy, so a build can
                // find the selection's place among the frame's objects.
                if (object.back() == '*')
                    frame->m_SelList.AddTail(item);
            }
            doc.AddFrame(frame);
        }
    }

    // Every frame's objects by x ("s<k>" for the step item of step k), frames split by '|'.
    std::string Describe() const {
        std::string out;
        for (CAnimFrame* frame : doc.GetFrames()) {
            // The bar goes in before a frame's text, once something has been written. An empty
            // last frame therefore shows as a trailing bar: after "o10 o20|s0|s1" it adds "|" and
            // nothing more.
            if (!out.empty())
                out += '|';
            std::string items;
            for (const CObjItem* item : frame->m_ObjList) {
                if (!items.empty())
                    items += ' ';
                // An item at x = 1002 becomes "s2" and one at x = 20 becomes "o20".
                items += item->m_nX >= kStepMark ? "s" + std::to_string(item->m_nX - kStepMark)
                                                 : "o" + std::to_string(item->m_nX);
            }
            out += items;
        }
        return out;
    }

    // An empty document again, between the cases of one test.
    void Reset() {
        // The selection and the recorded updates refer to the document's frames, so both are
        // emptied before the frames are removed.
        list.selection.ReleaseAll();
        list.updates.clear();
        while (doc.GetFrameCount() > 0)
            doc.RemoveFrameAt(0);
        // Done after the frames are gone, so that the next case starts with no commands and an
        // unmodified document; its checks for one command and for the modified flag rely on that.
        doc.m_UndoManager.Clear();
        doc.SetModifiedFlag(FALSE);
        messages.clear();
        progress.calls.clear();
        progress.positions.clear();
    }

    // Frame delays in document order, to be read side by side with the frames of Describe.
    std::vector<int> Delays() const {
        std::vector<int> delays;
        for (CAnimFrame* frame : doc.GetFrames())
            delays.push_back(frame->m_wDelay);
        return delays;
    }

    // Takes the snapshot first whatever the mode, since frame mode finds no source without one.
    // The new frames get a delay of 25 and the current frame 60; a neighbouring frame that takes a
    // step keeps its own delay.
    EEffectBuildResult Build(CTransitionEffect& item, int current, int count) {
        CAnimFrame* frame = doc.GetFrame(current);
        builder.TakeFrameSnapshot(frame, doc.m_nWidth, doc.m_nHeight);
        return builder.ApplyEffectToFrames(doc, frame, item, {count, 25, 60});
    }

    // Declared first, so the application object exists before the document is built and is still
    // there when the document is destroyed.
    CVantoraApp app;
    CVantoraDoc doc;
    CFramesListRecorder list;
    CProgressCalls progress;
    CEffectFrameBuilder builder;
    std::vector<std::string> messages;
};

constexpr DWORD kEnter = EffectFlags::kEnterScene;
// Joined with 0x8007, the value of kFrameMode, this makes the build work on the selected object
// within its own frame instead of on the whole frame.
constexpr DWORD kObject = EffectFlags::kObjectChosen;
constexpr DWORD kBetween = 0x0017; // object mode between frames, leaving

} // namespace

TEST_F(EffectFrameBuilderTest, StepsGoWhereTheModeSays) {
    // One build: the frames to start from, the index of the current one, the item's flags and the
    // step count, then the frames and delays that must result.
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> frames;
        int current;
        DWORD flags;
        int count;
        std::string expected;
        // One entry for each frame of expected, empty frames included.
        std::vector<int> delays;
    };
    // Frame and within modes add as many frames as there are steps, after the current frame when
    // leaving and before it when entering. Between frames a neighbour takes one step itself, so 3
    // steps add only 2 frames. Entering the first frame has no neighbour before it, which is why
    // that case is built within the frame.
    const Case cases[] = {
        // The last frame of a leaving object stays empty: the object is gone.
        {"frame mode, exit", {{"10", "20"}}, 0, kFrameMode, 3, "o10 o20|s0|s1|", {60, 25, 25, 25}},
        {"frame mode, enter",
         {{"10"}, {"30"}},
         1,
         kFrameMode | kEnter,
         2,
         "o10|s0|s1|o30",
         {7, 25, 25, 60}},
        // Steps 0 and 1 go into copies of frame 0, step 2 into frame 0 itself.
        {"between, enter, current at 1",
         {{"10"}, {"20*"}, {"30"}},
         1,
         kBetween | kEnter,
         3,
         "o10 s0|o10 s1|o10 s2|o20|o30",
         {25, 25, 7, 60, 7}},
        // Copies of the last frame are made as it stood before the build, so each holds its
        // own step only.
        {"between, exit, before the last",
         {{"10*"}, {"20"}},
         0,
         kBetween,
         3,
         "o10|o20 s0|o20 s1|o20",
         {60, 7, 25, 25}},
        {"between falls back to within on the first frame",
         {{"10", "20*"}, {"30"}},
         0,
         kBetween | kEnter,
         1,
         "o10 s0|o10 o20|o30",
         {25, 60, 7}},
        {"within, middle of three",
         {{"10", "20*", "30"}},
         0,
         kObject | 0x8007 | kEnter,
         2,
         "o10 s0 o30|o10 s1 o30|o10 o20 o30",
         {25, 25, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so what the last one left has to go before the next frames
        // are made.
        Reset();
        MakeFrames(c.frames);
        CRecordingTransition item(c.flags);
        EXPECT_EQ(Build(item, c.current, c.count), EEffectBuildResult::kBuilt);
        EXPECT_EQ(Describe(), c.expected);
        EXPECT_EQ(Delays(), c.delays);
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(doc.IsModified());
        // However many frames a case adds, the build must leave a single command.
        EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 1);
    }
}

TEST_F(EffectFrameBuilderTest, CopiesInTheFrameAreNewObjectsWithNewNames) {
    MakeFrames({{"10", "20*", "30"}});
    // The pointer is taken before the build because the entering step frame goes in ahead of it:
    // afterwards this frame is at index 1 and index 0 is the new one.
    CAnimFrame* current = doc.GetFrame(0);
    CRecordingTransition item(kObject | 0x8007 | kEnter);
    ASSERT_EQ(Build(item, 0, 1), EEffectBuildResult::kBuilt);
    const CAnimFrame* built = doc.GetFrame(0);
    // An ASSERT, since the head and tail read below need a list of the expected length.
    ASSERT_EQ(built->m_ObjList.GetCount(), 3);
    const CObjItem* copy = built->m_ObjList.GetHead();
    const CObjItem* original = current->m_ObjList.GetHead();
    EXPECT_NE(copy, original);
    // A new item alone would not do: two items sharing one drawable would change together when
    // either is edited.
    EXPECT_NE(copy->GetObject(), original->GetObject());
    // rfind with position 0 can match only at the start, so a result of 0 means that the name
    // begins with this prefix.
    EXPECT_EQ(copy->GetObject()->m_strName.rfind("Image - ", 0), 0u);
    EXPECT_EQ(built->m_ObjList.GetTail()->GetObject()->m_strName.rfind("Image - ", 0), 0u);
}

// The other shapes of the frame are rendered once per build: every later frame's copies show
// the same pixels and shadow as a copy rendered afresh, each under a name of its own.
TEST_F(EffectFrameBuilderTest, CopiesInLaterFramesShowWhatAFreshRenderShows) {
    // Built by hand because MakeFrames makes only image items, while this test needs shapes with
    // shadows.
    auto* frame = new CAnimFrame;
    for (int i = 0; i < 2; ++i) {
        auto* shape = new CShapeElement;
        // Fractional sizes, a scale and a turn of 10 or 30 degrees give edges that depend on the
        // exact rendering, and the two shapes differ from each other in size, angle and shadow.
        shape->SetPathGear(CreateShapePathGear(PathGearType::Star, 17.5 + i, 13.25));
        shape->m_dScaleX = 1.3;
        shape->m_dRotation = 20 * i + 10;
        auto* drawable = new CDibObject(CDibObject::kShape);
        drawable->m_nShadowStyle = i == 0 ? CDibObject::kDropShadow : CDibObject::kOuterGlow;
        drawable->SetContent(shape);
        // Rendered last, when scale and rotation are set; an earlier bitmap would not show them.
        drawable->SetBitmap(shape->Render());
        auto* item = new CObjItem;
        item->SetObject(drawable);
        item->m_nX = 3 + i;
        frame->m_ObjList.AddTail(item);
    }
    // The only selected item, so the steps take its place and the two shapes are what gets copied.
    CObjItem* source = NewImageItem(Filled32(3, 3, 0xFF2040C0), 20, 1);
    frame->m_ObjList.AddTail(source);
    frame->m_SelList.AddTail(source);
    doc.AddFrame(frame);
    CRecordingTransition item(kObject | 0x8007 | kEnter);
    ASSERT_EQ(Build(item, 0, 4), EEffectBuildResult::kBuilt);
    // Four built frames at indices 0 to 3, then the original at index 4.
    ASSERT_EQ(doc.GetFrameCount(), 5);
    std::set<std::string> names;
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        auto copy = doc.GetFrame(f)->m_ObjList.begin();
        for (const CObjItem* original : frame->m_ObjList) {
            // The iterator moves on before the source is skipped. The step item stands where the
            // source stood, so skipping without moving would pair the later items wrongly.
            const CObjItem* made = *copy++;
            if (original == source)
                continue;
            const CDibObject* drawable = made->GetObject();
            ASSERT_NE(drawable, original->GetObject());
            // Copying the drawable gives the reference to compare with; Hold lets go of it at the
            // end of the round.
            const Ref<CDibObject> fresh = Hold(new CDibObject(*drawable));
            EXPECT_TRUE(SameDib(drawable->GetBitmap(), fresh->GetBitmap()));
            EXPECT_TRUE(SameDib(drawable->GetShadowBitmap(), fresh->GetShadowBitmap()));
            EXPECT_EQ(drawable->m_nShadowOffsetX, fresh->m_nShadowOffsetX);
            EXPECT_EQ(drawable->m_nShadowOffsetY, fresh->m_nShadowOffsetY);
            EXPECT_EQ(made->m_nX, original->m_nX);
            // insert reports false for a name already in the set. The set lives across the frames,
            // so the 4 x 2 copies need eight different names.
            EXPECT_TRUE(names.insert(drawable->m_strName).second) << drawable->m_strName;
        }
    }
}

TEST_F(EffectFrameBuilderTest, OneCommandTakesFramesItemsSelectionAndKeyDelayBack) {
    MakeFrames({{"10"}, {"20*"}, {"30"}});
    CAnimFrame* current = doc.GetFrame(1);
    // Selected before the build, so that undo has a selection to bring back.
    list.SelectFrame(current);
    const std::string before = Describe();
    CRecordingTransition item(kBetween | kEnter);
    ASSERT_EQ(Build(item, 1, 3), EEffectBuildResult::kBuilt);
    const std::string after = Describe();
    // The new frames are the frames list's selection, the last one shown.
    ASSERT_EQ(list.selection.GetCount(), 2);
    // Three steps entering frame 1 make two copies of frame 0 at indices 0 and 1; the old frame 0
    // moves to index 2 and takes the last step, so it is not among the new ones.
    EXPECT_EQ(list.selection.GetHead(), doc.GetFrame(0));
    EXPECT_EQ(list.selection.GetTail(), doc.GetFrame(1));
    ASSERT_FALSE(list.updates.empty());
    // The int conversion gives the pair the type that the recorder stores.
    EXPECT_EQ(LastOf(list.updates), std::make_pair(int(kHintFrames), doc.GetFrame(1)));

    doc.OnEditUndo();
    EXPECT_EQ(Describe(), before);
    // Describe lists objects only, so the delay of the current frame is checked by itself: 7
    // before the build, 60 after it and again after redo.
    EXPECT_EQ(current->m_wDelay, 7);
    ASSERT_EQ(list.selection.GetCount(), 1);
    EXPECT_EQ(list.selection.GetHead(), current);

    doc.OnEditRedo();
    EXPECT_EQ(Describe(), after);
    EXPECT_EQ(current->m_wDelay, 60);
    EXPECT_EQ(list.selection.GetCount(), 2);
}

TEST_F(EffectFrameBuilderTest, AFailingStepChangesNothing) {
    // One pass for each way of building: between frames, whole frame, and within the frame.
    for (DWORD flags : {kBetween | kEnter, kFrameMode, DWORD(kObject | 0x8007)}) {
        SCOPED_TRACE(flags);
        Reset();
        MakeFrames({{"10"}, {"20*"}, {"30"}});
        CAnimFrame* current = doc.GetFrame(1);
        list.SelectFrame(current);
        const std::string before = Describe();
        CRecordingTransition item(flags);
        // Step 0 succeeds and step 1 throws, so the build already holds finished work when it has
        // to give up.
        item.m_nFailAt = 1;
        EXPECT_EQ(Build(item, 1, 3), EEffectBuildResult::kFailed);
        EXPECT_EQ(Describe(), before);
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ(Delays(), (std::vector<int>{7, 7, 7}));
        EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(list.selection.GetCount(), 1);
        EXPECT_EQ(messages, std::vector<std::string>{kBuildFramesFailedText});
        // The progress display has to be closed on the failing path too.
        EXPECT_EQ(progress.calls.back(), "end");
    }
}

TEST_F(EffectFrameBuilderTest, WithoutASourceNothingIsBuilt) {
    // No position carries a '*', so object mode has nothing selected to work from.
    MakeFrames({{"10", "20"}});
    CRecordingTransition objectMode(kObject | 0x8007);
    // Calls the builder directly, because Build would take a snapshot and the frame mode check
    // below needs there to be none.
    EXPECT_EQ(builder.ApplyEffectToFrames(doc, doc.GetFrame(0), objectMode, {3, 25, 60}),
              EEffectBuildResult::kNoSource);
    // Frame mode without a snapshot, and a frame that is not the document's.
    CRecordingTransition frameMode(kFrameMode);
    EXPECT_EQ(builder.ApplyEffectToFrames(doc, doc.GetFrame(0), frameMode, {3, 25, 60}),
              EEffectBuildResult::kNoSource);
    CAnimFrame stranger;
    // The frame lives on the stack; the test's own reference keeps a matching AddRef and Release
    // during the call from bringing the count to zero.
    stranger.AddRef();
    // With a snapshot in place, the foreign frame is the only reason left to refuse.
    builder.TakeFrameSnapshot(doc.GetFrame(0), doc.m_nWidth, doc.m_nHeight);
    EXPECT_EQ(builder.ApplyEffectToFrames(doc, &stranger, frameMode, {3, 25, 60}),
              EEffectBuildResult::kNoSource);
    // Three refusals, each with one message.
    EXPECT_EQ(messages, std::vector<std::string>(3, kBuildFramesFailedText));
    EXPECT_EQ(Describe(), "o10 o20");
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
    EXPECT_TRUE(objectMode.rendered.empty() && frameMode.rendered.empty());
}

TEST_F(EffectFrameBuilderTest, FramesThatWouldNotFitAreRefusedWithTheNeedAndTheRemedy) {
    doc.m_nWidth = 728;
    doc.m_nHeight = 90;
    MakeFrames({{"10"}});
    // 300 steps of a 728 x 90 snapshot and some working space: 76 MB, more than half of 100.
    SetAvailableMemoryHook([] { return uint64_t(100) << 20; });
    CRecordingTransition item(kFrameMode);
    // The estimate counts four images beyond the steps: 304 x 728 x 90 x 4 bytes is 79,672,320,
    // just under 76 MB of 2^20 bytes. Half of 100 MB is too little for that, half of 200 MB is
    // enough.
    EXPECT_EQ(Build(item, 0, 300), EEffectBuildResult::kTooLarge);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("76 MB"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("100 MB"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("fewer frames"), std::string::npos);
    EXPECT_NE(messages[0].find("smaller"), std::string::npos);
    EXPECT_EQ(Describe(), "o10");
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
    EXPECT_TRUE(item.rendered.empty());
    // The check comes before the progress display opens, so a refusal does not make it flash up.
    EXPECT_TRUE(progress.calls.empty());
    // With room enough, the same build runs.
    SetAvailableMemoryHook([] { return uint64_t(200) << 20; });
    messages.clear();
    EXPECT_EQ(Build(item, 0, 300), EEffectBuildResult::kBuilt);
    EXPECT_TRUE(messages.empty());
}

TEST_F(EffectFrameBuilderTest, FramesBeyondTheDocumentsLimitsAreRefusedBeforeAnyStep) {
    doc.m_nWidth = 2000;
    doc.m_nHeight = 2000;
    MakeFrames({{"10"}});
    // Memory is made plentiful, 2^40 bytes, so that only the document's limit can refuse. The
    // shift needs the 64-bit type, as it would overflow an int.
    SetAvailableMemoryHook([] { return uint64_t(1) << 40; });
    // 70 snapshots of 4 million pixels pass what all frames together may hold.
    CRecordingTransition item(kFrameMode);
    EXPECT_EQ(Build(item, 0, 70), EEffectBuildResult::kTooLarge);
    EXPECT_EQ(messages, std::vector<std::string>{DescribeLimit(ELimit::kTotalPixels)});
    EXPECT_TRUE(item.rendered.empty());
    EXPECT_EQ(Describe(), "o10");
    EXPECT_EQ(doc.m_UndoManager.GetUndoCount(), 0);
}

TEST_F(EffectFrameBuilderTest, EstimateCountsTheCopiesOfEachMode) {
    MakeFrames({{"10", "20*", "30"}, {"40"}});
    const CAnimFrame* first = doc.GetFrame(0);
    const CObjItem* selected = first->m_SelList.GetTail();
    // The objects are all 3 x 3 pictures of one format, so this size is the unit for the expected
    // sums.
    const uint64_t one = GetDibTotalSize(selected->GetObject()->GetBitmap());
    // The step count is fixed at 10 and the same selected item is used throughout; only mode,
    // direction and current frame vary.
    auto estimate = [&](EEffectBuildMode mode, bool entering, int current) {
        return EstimateEffectBuildBytes(doc, current, *selected, mode, entering, 10);
    };
    // Ten step images and four more of working space, with no other objects to copy.
    EXPECT_EQ(estimate(EEffectBuildMode::kFrame, true, 0), 14 * one);
    // Within: the two other objects copied into each of 10 frames.
    EXPECT_EQ(estimate(EEffectBuildMode::kWithinFrame, true, 0), 14 * one + 20 * one);
    // Leaving frame 0 between frames: frame 1 takes one step, nine copies of it take the rest.
    EXPECT_EQ(estimate(EEffectBuildMode::kBetweenFrames, false, 0), 14 * one + 9 * one);
    // Entering frame 1: frame 0 takes one step, nine copies of its three objects the rest.
    EXPECT_EQ(estimate(EEffectBuildMode::kBetweenFrames, true, 1), 14 * one + 27 * one);
}

TEST_F(EffectFrameBuilderTest, ThreeHundredStepsReachAHundredPercent) {
    MakeFrames({{"10"}});
    CRecordingTransition item(kFrameMode | kEnter);
    ASSERT_EQ(Build(item, 0, 300), EEffectBuildResult::kBuilt);
    EXPECT_EQ(doc.GetFrameCount(), 301);
    EXPECT_EQ(item.rendered.size(), 300u);
    // The range is set before the display begins, and the end comes exactly once.
    EXPECT_EQ(progress.calls,
              (std::vector<std::string>{"range 0..100", "begin Building frames...", "end"}));
    ASSERT_EQ(progress.positions.size(), 300u);
    EXPECT_EQ(progress.positions.front(), 0);
    // The last step has index 299, and 299 * 100 / 300 is only 99 in whole numbers, so this holds
    // the builder to reaching the full hundred.
    EXPECT_EQ(progress.positions.back(), 100);
    // 300 positions within 0 to 100 must repeat, so equal neighbours are fine and only a step back
    // fails.
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
}

TEST_F(EffectFrameBuilderTest, SnapshotHoldsTheWholeFrameAtTheOrigin) {
    MakeFrames({{"10", "20"}});
    ASSERT_TRUE(builder.TakeFrameSnapshot(doc.GetFrame(0), 40, 20));
    const CObjItem* snapshot = builder.GetSnapshot();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->m_nX, 0);
    EXPECT_EQ(snapshot->m_nY, 0);
    const BITMAPINFOHEADER* image = ImageOf(snapshot);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->biWidth, 40);
    EXPECT_EQ(image->biHeight, 20);
    // The objects are 3 x 3 at y = 1, covering x 10 to 12 and 20 to 22. These two pixels are their
    // centres; x = 15 lies in the gap and must stay transparent.
    EXPECT_EQ(GetPx(image, 11, 2), 0xFF2040C0u);
    EXPECT_EQ(GetPx(image, 21, 2), 0xFF2040C0u);
    EXPECT_EQ(GetPx(image, 15, 2) >> 24, 0u);
    // The source follows the mode: the snapshot for the frame, the selected object otherwise.
    CRecordingTransition frameMode(kFrameMode), objectMode(kObject | 0x8007);
    EXPECT_EQ(builder.GetStepSource(frameMode, doc.GetFrame(0)), snapshot);
    // Nothing is selected yet, and the snapshot must not stand in for the missing object.
    EXPECT_EQ(builder.GetStepSource(objectMode, doc.GetFrame(0)), nullptr);
    doc.GetFrame(0)->m_SelList.AddTail(doc.GetFrame(0)->m_ObjList.GetTail());
    EXPECT_EQ(builder.GetStepSource(objectMode, doc.GetFrame(0)),
              doc.GetFrame(0)->m_ObjList.GetTail());
    // A failed snapshot also drops the earlier one, so a later build cannot use the picture of
    // another frame. The local snapshot pointer must not be read after this.
    EXPECT_FALSE(builder.TakeFrameSnapshot(nullptr, 40, 20));
    EXPECT_EQ(builder.GetSnapshot(), nullptr);
}
