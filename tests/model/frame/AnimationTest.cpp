// The frame container: order of frames, references, and what RemoveAll resets and keeps.
#include "model/object/ObjectTestUtil.h"

#include "model/app/VantoraApp.h"
#include "model/frame/AnimFrameList.h"
#include "model/frame/Animation.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Copying into a vector of raw pointers lets one comparison check count, order and identity
// together. The copy takes no references, so the reference counts tested below are unaffected.
std::vector<CAnimFrame*> Frames(const CAnimation& a) {
    return a.GetFrames();
}

// RemoveAll must bring back these same values, except m_crImportColor, which it leaves alone; a
// changed default therefore has to be changed in the RemoveAll test too.
TEST(Animation, Defaults) {
    CAnimation a;
    EXPECT_EQ(a.m_nWidth, 0);
    EXPECT_EQ(a.m_crImportColor, COLORREF(0xFFFFFF));
    EXPECT_EQ(a.GetImportKind(), 0);
    EXPECT_EQ(a.GetFrameCount(), 0);
    EXPECT_EQ(a.m_bLoopForever, 1);
    EXPECT_EQ(a.m_nLoopCount, 1);
    EXPECT_EQ(a.m_nColors, 256);
    EXPECT_EQ(a.m_nDither, 0);
    EXPECT_EQ(a.m_nIntensity, 100);
    EXPECT_EQ(a.m_crMatte, COLORREF(0xFFFFFF));
    EXPECT_EQ(a.m_bOldBrowser, 1);
    EXPECT_EQ(a.m_nJpegQuality, 90);
}

// Hold gives the test one reference to each frame, so a frame reads 2 while the container has it
// and 1 otherwise.
TEST(Animation, AddInsertFindRemove) {
    Ref<CAnimFrame> f0 = Hold(new CAnimFrame), f1 = Hold(new CAnimFrame), f2 = Hold(new CAnimFrame),
                    f3 = Hold(new CAnimFrame);
    CAnimation a;
    a.AddFrame(f0.get());
    a.AddFrame(f2.get());
    // Index 1 lies between f0 and f2, so f2 has to move up to index 2.
    a.InsertFrameAt(1, f1.get());
    a.InsertFrameAt(3, f3.get()); // count appends
    EXPECT_EQ(Frames(a), (std::vector<CAnimFrame*>{f0.get(), f1.get(), f2.get(), f3.get()}));
    EXPECT_EQ(f1->GetRefCount(), 2);
    EXPECT_EQ(a.FindFrame(f2.get()), 2);
    Ref<CAnimFrame> stranger = Hold(new CAnimFrame);
    EXPECT_EQ(a.FindFrame(stranger.get()), -1);
    // Taking out f1 closes the gap: f2 moves from 2 to 1 and f3 from 3 to 2. The container gives
    // up just its own reference, and f1 lives on through the test's.
    a.RemoveFrameAt(1);
    EXPECT_EQ(f1->GetRefCount(), 1);
    EXPECT_EQ(Frames(a), (std::vector<CAnimFrame*>{f0.get(), f2.get(), f3.get()}));
    EXPECT_EQ(a.GetFrame(2), f3.get());
    // Indexes no caller passes are refused without touching the array.
    EXPECT_THROW(a.RemoveFrameAt(3), std::invalid_argument);
    EXPECT_THROW(a.RemoveFrameAt(-1), std::invalid_argument);
    EXPECT_THROW(a.InsertFrameAt(-1, stranger.get()), std::invalid_argument);
    // With three frames left, 3 is still a valid place to insert, as it appends, but 4 would leave
    // a hole. Removal already stops at 2.
    EXPECT_THROW(a.InsertFrameAt(4, stranger.get()), std::invalid_argument);
    EXPECT_EQ(a.GetFrameCount(), 3);
    // A refused insert must not have taken a reference before it threw.
    EXPECT_EQ(stranger->GetRefCount(), 1);
}

// Each reversal works on the result of the one before, with the list growing from none to three
// frames.
TEST(Animation, ReverseFrames) {
    CAnimation a;
    a.ReverseFrames();
    Ref<CAnimFrame> f0 = Hold(new CAnimFrame), f1 = Hold(new CAnimFrame), f2 = Hold(new CAnimFrame);
    a.AddFrame(f0.get());
    a.ReverseFrames();
    EXPECT_EQ(Frames(a), (std::vector<CAnimFrame*>{f0.get()}));
    a.AddFrame(f1.get());
    a.ReverseFrames();
    EXPECT_EQ(Frames(a), (std::vector<CAnimFrame*>{f1.get(), f0.get()}));
    a.AddFrame(f2.get());
    a.ReverseFrames();
    // Adding f2 made the order f1, f0, f2; with an odd count the middle frame stays where it is.
    EXPECT_EQ(Frames(a), (std::vector<CAnimFrame*>{f2.get(), f0.get(), f1.get()}));
}

// The settings are first moved off their defaults, so a value that RemoveAll forgets cannot pass
// by chance.
TEST(Animation, RemoveAllResetsSettingsAndReleasesFramesOnce) {
    CVantoraApp app;
    app.m_crJpegBackground = 0x123456;
    CAnimation a;
    a.m_nWidth = 468;
    a.m_nHeight = 60;
    a.m_nImportTransparentIndex = 4;
    a.m_crImportColor = 0x00FF00;
    a.SetImportKind(1);
    a.m_bLoopForever = 0;
    a.m_nLoopCount = 3;
    a.m_nColors = 16;
    a.m_nDither = -1;
    a.m_nIntensity = 40;
    a.m_crMatte = 0;
    a.m_bOldBrowser = 0;
    a.m_nJpegQuality = 20;
    bool goneFree = false, goneHeld = false;
    auto* heldByUndo = new CAnimFrame;
    heldByUndo->m_ObjList.AddTail(new ProbeItem(&goneHeld));
    auto* free = new CAnimFrame;
    free->m_ObjList.AddTail(new ProbeItem(&goneFree));
    // The container holds the only reference to this frame, so the pointer must not be used after
    // RemoveAll.
    a.AddFrame(free);
    a.AddFrame(heldByUndo);
    // Stands for an undo step that still needs the frame. The count is now 2, and RemoveAll must
    // lower it to 1; a second release would destroy the frame under its holder.
    Ref<CAnimFrame> undo = Hold(heldByUndo);

    a.RemoveAll();
    EXPECT_EQ(a.GetFrameCount(), 0);
    EXPECT_TRUE(goneFree);
    EXPECT_FALSE(goneHeld);
    EXPECT_EQ(heldByUndo->GetRefCount(), 1);
    EXPECT_EQ(a.m_nWidth, 0);
    EXPECT_EQ(a.m_nHeight, 0);
    EXPECT_EQ(a.m_nImportTransparentIndex, 0);
    EXPECT_EQ(a.GetImportKind(), 0);
    EXPECT_EQ(a.m_bLoopForever, 1);
    EXPECT_EQ(a.m_nLoopCount, 1);
    EXPECT_EQ(a.m_nColors, 256);
    EXPECT_EQ(a.m_nDither, 0);
    EXPECT_EQ(a.m_nIntensity, 100);
    EXPECT_EQ(a.m_crMatte, COLORREF(0xFFFFFF));
    EXPECT_EQ(a.m_bOldBrowser, 1);
    EXPECT_EQ(a.m_nJpegQuality, 90);
    // Kept: the last import's colour, and the application's JPEG background, which only the
    // document's own reset restores (importers empty stand-alone containers).
    EXPECT_EQ(a.m_crImportColor, COLORREF(0x00FF00));
    EXPECT_EQ(app.m_crJpegBackground, COLORREF(0x123456));
}

TEST(Animation, DestructionReleasesFramesButNotTheJpegBackground) {
    CVantoraApp app;
    app.m_crJpegBackground = 0x010203;
    bool gone = false;
    {
        // The inner scope ends the container's life before the checks, so its destructor alone has
        // to release the frame.
        CAnimation importer;
        auto* frame = new CAnimFrame;
        frame->m_ObjList.AddTail(new ProbeItem(&gone));
        importer.AddFrame(frame);
    }
    EXPECT_TRUE(gone);
    EXPECT_EQ(app.m_crJpegBackground, COLORREF(0x010203));
}

TEST(Animation, ImportKindIsKeptAsZeroOneOrTwo) {
    CAnimation a;
    // Pairs of the value given and the value kept. Both 7 and -1 end as 2, so out-of-range input
    // is not refused.
    const int cases[][2] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}, {-1, 2}};
    for (const auto& c : cases) {
        a.SetImportKind(c[0]);
        EXPECT_EQ(a.GetImportKind(), c[1]) << c[0];
    }
}

// The second AddUnique must add neither an entry nor a reference, which would show as a count of
// 3. The list's destructor then gives its one reference back.
TEST(AnimFrameList, HoldsOneReferencePerFrame) {
    Ref<CAnimFrame> f = Hold(new CAnimFrame);
    {
        CAnimFrameList list;
        list.AddUnique(f.get());
        list.AddUnique(f.get());
        EXPECT_EQ(list.GetCount(), 1);
        EXPECT_EQ(f->GetRefCount(), 2);
        EXPECT_EQ(list.IndexOf(f.get()), 0);
    }
    EXPECT_EQ(f->GetRefCount(), 1);
}

} // namespace
