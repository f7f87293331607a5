/*
 * Plays a transition effect on the current frame and paints the result into a scrolling view.
 * Timer ticks go to the player, whose shown callback asks for a repaint; painting then reads the
 * player's present step and never advances it. BeginFrame supplies the document, frame index and
 * source object, and SetEffect starts the loop, so a caller needs both before a step can appear.
 * Each paint composes the visible part of the banner in an off-screen image and copies it to the
 * viewport once.
 */
#include "animation/ui/EffectsRenderView.h"

#include "animation/effects/TransitionEffect.h"
#include "animation/ui/PreviewWorkerExecutor.h"
#include "dib/Compositing.h"
#include "model/document/VantoraDoc.h"
#include "qel/controls/ColorRef.h"
#include "widgets/DibImage.h"
#include "widgets/FrameDrawing.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int kTimerMs = 10;

} // namespace

// The clock lambda reads m_Clock, which is constructed after the player and started in the body
// below, so the player may ask for the time only once construction has got that far.
CEffectsRenderView::CEffectsRenderView(QWidget* parent)
    : COriginalView(parent), m_pExecutor(std::make_unique<CPreviewWorkerExecutor>(this)),
      m_Player(m_pExecutor.get(), [this] { return m_Clock.elapsed(); }) {
    m_Clock.start();
    m_Timer.setInterval(kTimerMs);
    connect(&m_Timer, &QTimer::timeout, this, &CEffectsRenderView::OnTimer);
    // update() merely schedules a paint, so several steps shown before the event loop runs cost
    // one repaint.
    m_Player.SetShownCallback([this] { viewport()->update(); });
}

CEffectsRenderView::~CEffectsRenderView() {
    m_Timer.stop();
    m_Player.Stop();
}

void CEffectsRenderView::OnUpdate(IDocView*, int, CAnimFrame*) {
    UpdateScrollSizes();
    UpdateImageRect();
    viewport()->update();
}

void CEffectsRenderView::BeginFrame(CAnimFrame* frame,
                                    CEffectPreviewPlayer::SourceProvider source) {
    CVantoraDoc* doc = GetCurrentDoc();
    // Copied before the std::move in the next statement, which gives the provider away;
    // DrawStepItem later calls this copy.
    m_Source = source;
    // Without a document the player gets index -1, which GetCurrentFrame turns into null.
    m_Player.Start(doc, doc ? doc->FindFrame(frame) : -1, std::move(source));
    UpdateScrollSizes();
    UpdateImageRect();
    viewport()->update();
}

void CEffectsRenderView::SetEffect(CTransitionEffect* effect) {
    m_Player.SetEffect(effect);
    if (effect)
        m_Timer.start();
    else
        m_Timer.stop();
    viewport()->update();
}

void CEffectsRenderView::RestartPreview() {
    m_Player.Restart();
}

void CEffectsRenderView::StopPreview() {
    m_Timer.stop();
    m_Player.Stop();
    viewport()->update();
}

void CEffectsRenderView::OnTimer() {
    m_Player.Tick();
}

void CEffectsRenderView::SetPreviewClock(CEffectPreviewPlayer::Clock clock) {
    m_Player.SetClock(std::move(clock));
}

void CEffectsRenderView::SetPreviewExecutor(std::unique_ptr<IPreviewExecutor> executor) {
    // The player switches to the new executor while the old one still exists. Assigning
    // m_pExecutor first would destroy the executor the player still points to.
    m_Player.SetExecutor(executor.get());
    m_pExecutor = std::move(executor);
}

CAnimFrame* CEffectsRenderView::GetDisplayedFrame() const {
    return m_Player.GetDisplayedFrame();
}

CAnimFrame* CEffectsRenderView::GetCurrentFrame() const {
    const CVantoraDoc* doc = GetCurrentDoc();
    // The player keeps an index, not a pointer, so it is checked against the present frame count:
    // index 4 in a document of 4 frames gives null.
    const int index = m_Player.GetFrameIndex();
    return doc && index >= 0 && index < doc->GetFrameCount() ? doc->GetFrame(index) : nullptr;
}

void CEffectsRenderView::DrawStepItem(BITMAPINFOHEADER* dst, POINT dstPos) const {
    const SPreviewStep* step = m_Player.GetShownStep();
    if (!step)
        return;
    if (step->isSource) {
        // The source is fetched at each paint. DrawBanner has already returned when there is no
        // effect, which the dereference of GetEffect() relies on.
        if (const CObjItem* source = m_Source ? m_Source(*GetEffect()) : nullptr)
            source->Draw(dst, dstPos, m_nZoom);
        return;
    }
    step->Draw(dst, dstPos, m_nZoom);
}

bool CEffectsRenderView::DrawFrameWithStep(BITMAPINFOHEADER* dst, POINT dstPos) const {
    const CAnimFrame* current = GetCurrentFrame();
    const CAnimFrame* shown = GetDisplayedFrame();
    if (!shown)
        return false;
    // Just the tail of the selection is replaced by the step; other selected objects are drawn as
    // they are.
    const CObjItem* selected = current ? current->m_SelList.GetTail() : nullptr;
    const SPreviewStep* step = m_Player.GetShownStep();
    bool drewSource = false;
    for (const CObjItem* item : shown->m_ObjList) {
        if (item != selected) {
            item->Draw(dst, dstPos, m_nZoom);
            continue;
        }
        // A step that shows nothing leaves the object out, as the built frame will; before
        // the first step arrives the object shows as it is.
        if (step && !step->isSource) {
            step->Draw(dst, dstPos, m_nZoom);
        } else {
            item->Draw(dst, dstPos, m_nZoom);
            drewSource = step != nullptr;
        }
    }
    return drewSource;
}

void CEffectsRenderView::DrawBanner(BITMAPINFOHEADER* dst, POINT dstPos) const {
    if (const CVantoraDoc* doc = GetCurrentDoc())
        doc->DrawBackground(dst, dstPos, m_nZoom);
    const CTransitionEffect* effect = GetEffect();
    if (!effect)
        return;
    if (!effect->HasFlags(EffectFlags::kObjectChosen)) {
        if (effect->HasFlags(EffectFlags::kFrameAllowed))
            DrawStepItem(dst, dstPos);
    } else if (effect->HasFlags(EffectFlags::kWithinFrame)) {
        DrawFrameWithStep(dst, dstPos);
    } else if (!DrawFrameWithStep(dst, dstPos)) {
        DrawStepItem(dst, dstPos);
    }
}

void CEffectsRenderView::paintEvent(QPaintEvent* event) {
    const QRect clip = event->rect();
    if (clip.isEmpty())
        return;
    QPainter painter(viewport());
    const QPoint scroll = GetScrollPosition();
    // The backdrop's origin moves with the scroll position, so the hatching scrolls along with the
    // banner.
    FillHatchedBackdrop(painter, clip, -scroll);
    if (!GetDisplayedFrame())
        return;

    const QRect banner(m_rcBanner.left - scroll.x(), m_rcBanner.top - scroll.y(),
                       m_rcBanner.right - m_rcBanner.left, m_rcBanner.bottom - m_rcBanner.top);
    DrawSunkenFrame(painter, banner.adjusted(-2, -2, 2, 2),
                    RefFromColor(palette().color(QPalette::Button)));
    const QRect visible = banner.intersected(clip);
    if (visible.isEmpty())
        return;
    // How far into the banner the visible part begins: with the banner's left at 10 and a scroll
    // of 60, its edge is at -50, and a clip starting at 0 gives an offset of 50.
    const POINT offset{visible.left() - banner.left(), visible.top() - banner.top()};
    DibPtr image(CreateSolidDib(visible.width(), visible.height(), 0xFFFFFF, 255));
    if (!image)
        return;
    FillDibTransparencyCheckerboard(image.get(), offset.x, offset.y);
    DrawBanner(image.get(), offset);
    // Blending can leave any alpha behind; at 255 throughout, drawImage covers the backdrop
    // instead of mixing with it.
    SetDibAlphaRect(image.get(), RECT{0, 0, visible.width(), visible.height()}, 255);
    painter.drawImage(visible.topLeft(), ImageFromDib32(image.get()));
}
