// The preview's loop on a clock the test turns: how long each step shows, which frame it shows
// over, and that results of an old run or arriving late are handled.
#include "animation/effects/EffectPreviewPlayer.h"
#include "animation/effects/EffectItemTestUtil.h"
#include "model/app/VantoraApp.h"
#include "model/frame/Animation.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

using namespace effect_items_test;

namespace {

// Step i is an image at x = 1000 + i.
class CMarkerTransition : public CTransitionEffect {
public:
    explicit CMarkerTransition(DWORD flags) : CTransitionEffect("Marker", flags, 0) {}
    // Ignores the source and the count, so the position alone tells which index was rendered:
    // index 9 gives x = 1009.
    CObjItem* RenderStep(const CObjItem*, int i, int) override {
        return NewImageItem(Filled32(2, 2, 0xFF00FF00), 1000 + i, 0);
    }
    std::unique_ptr<CTransitionEffect> Clone() const override {
        return std::make_unique<CMarkerTransition>(m_dwFlags);
    }
};

// Keeps the work until the test runs it.
class CDeferredExecutor : public IPreviewExecutor {
public:
    void Submit(Render render, Done done) override {
        jobs.emplace_back(std::move(render), std::move(done));
    }
    // Counts the call but leaves the queue alone, so a test can still deliver a result of a run
    // the player has given up.
    void CancelPending() override { ++cancels; }
    // Needs a waiting job, since front() of an empty deque is undefined. The job leaves the queue
    // before done runs, because done can make the player submit its next step.
    void RunOldest() {
        auto [render, done] = std::move(jobs.front());
        jobs.pop_front();
        done(render());
    }
    std::deque<std::pair<Render, Done>> jobs;
    int cancels = 0;
};

struct ShownStep {
    int64_t time;
    int step;
    int frame;
    bool operator==(const ShownStep&) const = default;
};

class EffectPreviewPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Delays are in hundredths of a second and the clock in milliseconds, so a generated step
        // lasts 200 ms and the key end 500 ms.
        app.m_nGeneratedFramesCount = 10;
        app.m_nGeneratedFramesDelay = 20;
        app.m_nGeneratedKeyFrameDelay = 50;
        for (WORD delay : {30, 40, 50}) {
            auto* frame = new CAnimFrame;
            frame->m_wDelay = delay;
            frames.AddFrame(frame);
        }
        player.SetShownCallback([this] {
            shown.push_back({now, player.GetStep(), frames.FindFrame(player.GetDisplayedFrame())});
        });
    }

    // Starts the effect over the frame at index and ticks every 10 ms until the time.
    void Play(CTransitionEffect& effect, int index, int64_t until) {
        // With the inline executor step 0 shows from these two calls, before any tick. The clock
        // and the recorded steps carry over, so a second run that expects times from 0 resets them
        // first.
        player.Start(&frames, index, [this](const CTransitionEffect&) { return source.get(); });
        player.SetEffect(&effect);
        TickUntil(until);
    }
    void TickUntil(int64_t until) {
        while (now < until) {
            now += 10;
            player.Tick();
        }
    }

    std::vector<int> StepsOf() const {
        std::vector<int> steps;
        for (const ShownStep& s : shown)
            steps.push_back(s.step);
        return steps;
    }

    CVantoraApp app;
    CAnimation frames;
    Ref<CObjItem> source = Hold(NewImageItem(Filled32(4, 4, 0xFF0000FF), 3, 2));
    int64_t now = 0;
    CInlinePreviewExecutor inlineExecutor;
    CDeferredExecutor deferred;
    // The player uses the executor by pointer and reads the clock through now. Both are declared
    // above it, so they are built first and outlive it.
    CEffectPreviewPlayer player{&inlineExecutor, [this] { return now; }};
    std::vector<ShownStep> shown;
};

} // namespace

TEST_F(EffectPreviewPlayerTest, EnteringShowsEachStepForTheDelayAndTheSourceForTheKeyDelay) {
    CMarkerTransition effect(kFrameMode | EffectFlags::kEnterScene);
    Play(effect, 1, 2600);
    std::vector<ShownStep> expected;
    for (int step = 0; step <= 10; ++step)
        expected.push_back({200 * step, step, 1});
    // Step 10, the source, comes at 2000 and lasts 500 ms, so the loop is back at step 0 at 2500.
    // Step 1 would follow at 2700, after the last tick.
    expected.push_back({2500, 0, 1});
    EXPECT_EQ(shown, expected);
}

TEST_F(EffectPreviewPlayerTest, StepImagesAndTheKeyEnd) {
    CMarkerTransition effect(kFrameMode | EffectFlags::kEnterScene);
    Play(effect, 0, 1800);
    ASSERT_EQ(player.GetStep(), 9);
    const SPreviewStep* step = player.GetShownStep();
    ASSERT_NE(step, nullptr);
    ASSERT_NE(step->image, nullptr);
    EXPECT_EQ(step->position.x, 1009);
    EXPECT_FALSE(step->isSource);
    TickUntil(2000);
    EXPECT_EQ(player.GetStep(), 10);
    EXPECT_TRUE(player.GetShownStep()->isSource);
    // A null image has two meanings, told apart by isSource: the source here, nothing at all at
    // the end of a leaving run.
    EXPECT_EQ(player.GetShownStep()->image, nullptr);
}

TEST_F(EffectPreviewPlayerTest, LeavingOpensOnTheSourceAndEndsOnNothing) {
    CMarkerTransition effect(kFrameMode);
    Play(effect, 1, 2600);
    ASSERT_GE(shown.size(), 12u);
    EXPECT_EQ(shown[0], (ShownStep{0, 0, 1}));
    EXPECT_EQ(shown[1], (ShownStep{500, 1, 1}));
    // The source holds for 500 ms and the steps after it for 200 ms each, so step 10 comes at 500
    // + 9 x 200 = 2300.
    EXPECT_EQ(shown[10], (ShownStep{2300, 10, 1}));
    EXPECT_EQ(shown[11], (ShownStep{2500, 0, 1}));
    now = 0;
    shown.clear();
    Play(effect, 1, 0);
    EXPECT_TRUE(player.GetShownStep()->isSource);
    Play(effect, 1, 2300);
    EXPECT_EQ(player.GetStep(), 10);
    EXPECT_FALSE(player.GetShownStep()->isSource);
    EXPECT_EQ(player.GetShownStep()->image, nullptr);
}

TEST_F(EffectPreviewPlayerTest, BetweenFramesShowsTheFramesTheStepsGoIntoWithTheirDelays) {
    app.m_nGeneratedFramesCount = 3;
    CMarkerTransition enter(0x0057);
    Play(enter, 1, 1400);
    // Only frame 0 lies before frame 1, so steps 0 to 2 share it and its 300 ms. Step 3 is the key
    // end over frame 1 and takes the key delay of 500 ms, not that frame's 400.
    EXPECT_EQ(shown, (std::vector<ShownStep>{
                         {0, 0, 0}, {300, 1, 0}, {600, 2, 0}, {900, 3, 1}, {1400, 0, 0}}));
    // Leaving frame 0: the frames after it, the last one held.
    now = 0;
    shown.clear();
    CMarkerTransition exit(0x0017);
    Play(exit, 0, 1500);
    // The key end comes first here, 500 ms over frame 0. Steps 1 and 2 take the 400 and 500 ms of
    // frames 1 and 2, and step 3 stays on frame 2 for want of a frame 3.
    EXPECT_EQ(shown, (std::vector<ShownStep>{{0, 0, 0}, {500, 1, 1}, {900, 2, 2}, {1400, 3, 2}}));
}

TEST_F(EffectPreviewPlayerTest, ResultsOfAnOldRunAreDroppedAndLateOnesShowWhenTheyCome) {
    player.SetExecutor(&deferred);
    CMarkerTransition effect(kFrameMode | EffectFlags::kEnterScene);
    player.Start(&frames, 0, [this](const CTransitionEffect&) { return source.get(); });
    player.SetEffect(&effect);
    ASSERT_EQ(deferred.jobs.size(), 1u);
    const int cancels = deferred.cancels;
    // A setting changes while step 0 renders: the run starts again.
    player.Restart();
    EXPECT_GT(deferred.cancels, cancels);
    ASSERT_EQ(deferred.jobs.size(), 2u);
    // This is step 0 of the first run. Its generation is no longer the player's, so it is not
    // shown.
    deferred.RunOldest();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(player.GetShownStep(), nullptr);
    deferred.RunOldest();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(player.GetShownStep()->generation, player.GetGeneration());
    // Step 1 is asked for at once; its time passes before it arrives, so it shows on arrival's
    // next tick.
    ASSERT_EQ(deferred.jobs.size(), 1u);
    now = 450;
    // Step 1 was due at 200, but a tick without its result leaves step 0 up and reports no change.
    EXPECT_FALSE(player.Tick());
    EXPECT_EQ(player.GetStep(), 0);
    deferred.RunOldest();
    EXPECT_EQ(player.GetStep(), 0);
    now = 460;
    EXPECT_TRUE(player.Tick());
    EXPECT_EQ(player.GetStep(), 1);
    // Stopped: nothing shows, and a result still under way is dropped.
    player.Stop();
    EXPECT_EQ(player.GetShownStep(), nullptr);
    deferred.RunOldest();
    EXPECT_EQ(player.GetShownStep(), nullptr);
    EXPECT_FALSE(player.Tick());
}
