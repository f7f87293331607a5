// CEffectsRenderView: the effects preview of the Effects tab, a scroll view of the banner that
// plays the selected transition on the current frame in a loop. A 10 ms timer advances the loop
// whenever the step shown has had its time; the steps are rendered on a worker thread, so a
// slow effect never holds up the window.
#pragma once

#include "animation/effects/EffectPreviewPlayer.h"
#include "model/document/DocView.h"
#include "widgets/DocViewRegistration.h"
#include "widgets/OriginalView.h"

#include <QElapsedTimer>
#include <QTimer>

#include <memory>

class CAnimFrame;
class CTransitionEffect;

class CEffectsRenderView : public COriginalView, public IEffectsRenderView {
    Q_OBJECT
public:
    explicit CEffectsRenderView(QWidget* parent = nullptr);
    ~CEffectsRenderView() override;

    void OnUpdate(IDocView* sender, int hint, CAnimFrame* frame) override;

    // The loop shows the steps of the document's frame (the current frame) made from the
    // provider's source; no effect yet.
    void BeginFrame(CAnimFrame* frame, CEffectPreviewPlayer::SourceProvider source);
    // The effect whose steps loop, from step 0, with the timer running; null stops both.
    void SetEffect(CTransitionEffect* effect);
    CTransitionEffect* GetEffect() const { return m_Player.GetEffect(); }
    // Back to step 0 (a setting changed); nothing without an effect.
    void RestartPreview();
    // No effect, no step, no timer; never waits for a step under way.
    void StopPreview();

    int GetStep() const { return m_Player.GetStep(); }
    CAnimFrame* GetDisplayedFrame() const;
    bool IsTimerRunning() const { return m_Timer.isActive(); }
    // One timer tick.
    void OnTimer();

    // Tests drive the loop with their own clock and executor.
    void SetPreviewClock(CEffectPreviewPlayer::Clock clock);
    void SetPreviewExecutor(std::unique_ptr<IPreviewExecutor> executor);
    const CEffectPreviewPlayer& GetPlayer() const { return m_Player; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The banner's visible part: checkerboard, background, then the step by the mode.
    void DrawBanner(BITMAPINFOHEADER* dst, POINT dstPos) const;
    // The step over the background; the source itself at the key end.
    void DrawStepItem(BITMAPINFOHEADER* dst, POINT dstPos) const;
    // The displayed frame's objects with the selected one replaced by the step; true when the
    // step is the selected object itself.
    bool DrawFrameWithStep(BITMAPINFOHEADER* dst, POINT dstPos) const;
    CAnimFrame* GetCurrentFrame() const;

    std::unique_ptr<IPreviewExecutor> m_pExecutor; // outlives the player
    CEffectPreviewPlayer m_Player;
    CEffectPreviewPlayer::SourceProvider m_Source;
    QElapsedTimer m_Clock;
    QTimer m_Timer;
    CDocViewRegistration m_Registration{this};
};
