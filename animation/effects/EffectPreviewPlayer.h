// The effects preview's loop: which step of the transition shows, over which frame and for how
// long, and the rendering of the steps away from the user-interface thread. Each run of the loop
// renders with private copies (a clone of the item, a copy of the source) and tags its results
// with a generation that every restart bumps, so late results of an old run are dropped. A
// shown step asks for the next one, which is ready by the time its turn comes; a slow effect
// delays the loop but never the thread that drives it.
#pragma once

#include "animation/effects/PreviewStep.h"

#include <cstdint>
#include <functional>
#include <memory>

class CAnimation;
class CAnimFrame;
class CObjItem;
class CTransitionEffect;

// Where the steps are rendered.
class IPreviewExecutor {
public:
    using Render = std::function<PreviewStepPtr()>;
    using Done = std::function<void(PreviewStepPtr)>;

    virtual ~IPreviewExecutor() = default;
    // Runs render, perhaps on another thread, and hands its result to done on the thread that
    // submitted it: at once, or later from that thread's event loop.
    virtual void Submit(Render render, Done done) = 0;
    // Drops work not yet started; never waits for work under way.
    virtual void CancelPending() {}
};

// Renders at once on the calling thread.
class CInlinePreviewExecutor : public IPreviewExecutor {
public:
    void Submit(Render render, Done done) override { done(render()); }
};

class CEffectPreviewPlayer {
public:
    using Clock = std::function<int64_t()>; // milliseconds, never going back
    // The source of the item's steps (the snapshot, or the selected object); may be null.
    using SourceProvider = std::function<CObjItem*(const CTransitionEffect&)>;

    CEffectPreviewPlayer(IPreviewExecutor* executor, Clock clock);
    CEffectPreviewPlayer(const CEffectPreviewPlayer&) = delete;
    CEffectPreviewPlayer& operator=(const CEffectPreviewPlayer&) = delete;
    ~CEffectPreviewPlayer();

    // The document's frames and the index of the current frame, whose steps the loop shows; no
    // effect yet.
    void Start(const CAnimation* frames, int frameIndex, SourceProvider source);
    // The effect to loop (from step 0); null ends the loop and shows nothing.
    void SetEffect(CTransitionEffect* effect);
    CTransitionEffect* GetEffect() const { return m_pEffect; }
    // Back to step 0 with the effect's settings as they now are.
    void Restart();
    // No effect, nothing shown; results still on their way are dropped.
    void Stop();
    // Another executor (the old one's queued work is dropped); runs restart on it.
    void SetExecutor(IPreviewExecutor* executor);
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    // Shows the next step when the shown one has had its time and the next has arrived; true
    // when the shown step changed.
    bool Tick();
    // Called whenever another step shows (from Tick, or when a restart's first step arrives).
    void SetShownCallback(std::function<void()> callback) { m_onShown = std::move(callback); }

    // The step shown: 0 .. N; its images (null before the first step of a run arrives).
    int GetStep() const { return m_nStep; }
    const SPreviewStep* GetShownStep() const { return m_pShown.get(); }
    // The frame the step shows over: the current frame, or in object mode between other
    // frames the frame before or after it that the step goes into.
    CAnimFrame* GetDisplayedFrame() const { return GetFrameForStep(m_nStep); }
    int GetFrameIndex() const { return m_nFrameIndex; }
    uint64_t GetGeneration() const { return m_nGeneration; }
    // How long the step shows, in milliseconds.
    int64_t GetWait(int step) const;
    // The document frame that step shows over; null when the index has left the document.
    CAnimFrame* GetFrameForStep(int step) const;

private:
    int Count() const;
    bool IsKeyEnd(int step) const;
    bool ShowsBetweenFrames() const;
    void RefreshSourceCopy();
    void Request(int step);
    void Accept(PreviewStepPtr result);
    void Show(PreviewStepPtr result);

    IPreviewExecutor* m_pExecutor;
    Clock m_clock;
    const CAnimation* m_pFrames = nullptr;
    int m_nFrameIndex = -1;
    SourceProvider m_source;
    CTransitionEffect* m_pEffect = nullptr;
    std::shared_ptr<CTransitionEffect> m_pClone; // this run's settings
    const CObjItem* m_pCopiedSource = nullptr;   // what m_pSourceCopy was made from
    std::shared_ptr<CObjItem> m_pSourceCopy;     // used by the renderer alone
    uint64_t m_nGeneration = 0;
    int m_nStep = 0;
    bool m_bAwaitingFirst = false; // the run's first step shows as soon as it arrives
    int m_nRequested = -1;         // the step asked for and not yet arrived
    PreviewStepPtr m_pShown;
    PreviewStepPtr m_pReady; // the next step, arrived before its turn
    int64_t m_nLastShown = 0;
    std::function<void()> m_onShown;
};
