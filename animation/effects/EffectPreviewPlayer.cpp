/*
 * Loops one effect through steps 0 to N with at most one step on request. Restart copies the
 * settings and the source and requests step 0; Request answers at once or submits a rendering, and
 * Accept shows a run's first result but parks later ones in m_pReady. Tick shows the parked step
 * once the current one has had its time, and Show requests the next. Start clears the effect, so
 * SetEffect must follow it.
 */
#include "animation/effects/EffectPreviewPlayer.h"

#include "animation/effects/TransitionEffect.h"
#include "model/app/VantoraApp.h"
#include "model/frame/Animation.h"
#include "model/object/ObjItem.h"

#include <algorithm>
#include <new>

namespace {

struct ReleaseItem {
    // Gives back the reference taken by SafeAddRef in RefreshSourceCopy instead of deleting the
    // object directly.
    void operator()(CObjItem* item) const { item->Release(); }
};

} // namespace

CEffectPreviewPlayer::CEffectPreviewPlayer(IPreviewExecutor* executor, Clock clock)
    : m_pExecutor(executor), m_clock(std::move(clock)) {}

CEffectPreviewPlayer::~CEffectPreviewPlayer() {
    Stop();
}

void CEffectPreviewPlayer::Start(const CAnimation* frames, int frameIndex, SourceProvider source) {
    Stop();
    m_pFrames = frames;
    m_nFrameIndex = frameIndex;
    m_source = std::move(source);
    // Stop leaves the copy for reuse, so it is dropped here to make the next run copy its source
    // afresh.
    m_pCopiedSource = nullptr;
    m_pSourceCopy.reset();
    m_nStep = 0;
}

void CEffectPreviewPlayer::SetEffect(CTransitionEffect* effect) {
    if (!effect) {
        Stop();
        return;
    }
    m_pEffect = effect;
    Restart();
}

void CEffectPreviewPlayer::Stop() {
    ++m_nGeneration;
    if (m_pExecutor)
        m_pExecutor->CancelPending();
    m_pEffect = nullptr;
    m_pClone.reset();
    m_pShown.reset();
    m_pReady.reset();
    m_nRequested = -1;
    m_bAwaitingFirst = false;
    m_nStep = 0;
}

void CEffectPreviewPlayer::SetExecutor(IPreviewExecutor* executor) {
    if (m_pExecutor)
        m_pExecutor->CancelPending();
    m_pExecutor = executor;
    Restart();
}

int CEffectPreviewPlayer::Count() const {
    // At least 1, so that step 0 and the last step are never the same.
    return std::max(AfxGetApp()->m_nGeneratedFramesCount, 1);
}

bool CEffectPreviewPlayer::IsKeyEnd(int step) const {
    return m_pEffect && (m_pEffect->IsEntering() ? step == Count() : step == 0);
}

bool CEffectPreviewPlayer::ShowsBetweenFrames() const {
    return m_pEffect && m_pEffect->HasFlags(EffectFlags::kObjectChosen) &&
           !m_pEffect->HasFlags(EffectFlags::kWithinFrame);
}

CAnimFrame* CEffectPreviewPlayer::GetFrameForStep(int step) const {
    if (!m_pFrames || m_nFrameIndex < 0 || m_nFrameIndex >= m_pFrames->GetFrameCount())
        return nullptr;
    int index = m_nFrameIndex;
    // With current frame 5 and N = 4, an entering effect runs over frames 1 to 5 and an exit over
    // 5 to 9, held at the document's first and last frames.
    if (ShowsBetweenFrames())
        index = m_pEffect->IsEntering()
                    ? std::max(0, m_nFrameIndex - Count() + step)
                    : std::min(m_pFrames->GetFrameCount() - 1, m_nFrameIndex + step);
    return m_pFrames->GetFrame(index);
}

int64_t CEffectPreviewPlayer::GetWait(int step) const {
    const CVantoraApp* app = AfxGetApp();
    if (IsKeyEnd(step))
        return int64_t(app->m_nGeneratedKeyFrameDelay) * 10;
    if (ShowsBetweenFrames())
        if (const CAnimFrame* frame = GetFrameForStep(step))
            return int64_t(frame->m_wDelay) * 10;
    return int64_t(app->m_nGeneratedFramesDelay) * 10;
}

void CEffectPreviewPlayer::Restart() {
    if (!m_pEffect)
        return;
    ++m_nGeneration;
    if (m_pExecutor)
        m_pExecutor->CancelPending();
    // m_pShown is kept, so the old image stays until the new run's first step arrives.
    m_pReady.reset();
    m_nRequested = -1;
    m_nStep = 0;
    m_bAwaitingFirst = true;
    try {
        m_pClone = m_pEffect->Clone();
        RefreshSourceCopy();
    } catch (const std::bad_alloc&) {
        // With no copies, Request answers with empty steps, so the loop goes on without images.
        m_pClone.reset();
        m_pSourceCopy.reset();
        m_pCopiedSource = nullptr;
    }
    Request(0);
}

void CEffectPreviewPlayer::RefreshSourceCopy() {
    CObjItem* source = m_source ? m_source(*m_pEffect) : nullptr;
    // The second test retries a source whose copy could not be made before.
    if (source == m_pCopiedSource && (m_pSourceCopy || !source))
        return;
    m_pSourceCopy.reset();
    m_pCopiedSource = source;
    if (CObjItem* copy = source ? NewPrivateSourceCopy(*source) : nullptr)
        m_pSourceCopy = std::shared_ptr<CObjItem>(SafeAddRef(copy), ReleaseItem());
}

void CEffectPreviewPlayer::Request(int step) {
    m_nRequested = step;
    const uint64_t generation = m_nGeneration;
    auto made = [generation, step](PreviewStepPtr result) {
        // A failed rendering becomes an empty step, since Accept ignores null and the loop would
        // stall.
        if (!result)
            result = std::make_unique<SPreviewStep>();
        result->generation = generation;
        result->step = step;
        return result;
    };
    // The key end shows the source itself; the last step of an exit shows nothing; neither
    // needs rendering.
    if (IsKeyEnd(step)) {
        auto key = std::make_unique<SPreviewStep>();
        key->isSource = m_pCopiedSource != nullptr;
        Accept(made(std::move(key)));
        return;
    }
    if (!m_pEffect->IsEntering() && step == Count()) {
        Accept(made(nullptr));
        return;
    }
    if (!m_pClone || !m_pSourceCopy || !m_pExecutor) {
        Accept(made(nullptr));
        return;
    }
    const int n = Count();
    // The task holds its own references, so a restart can replace the members while a rendering
    // still uses the old copies.
    std::shared_ptr<CTransitionEffect> clone = m_pClone;
    std::shared_ptr<CObjItem> source = m_pSourceCopy;
    m_pExecutor->Submit([clone, source, step, n,
                         made] { return made(RenderPreviewStep(*clone, *source, step, n)); },
                        [this](PreviewStepPtr result) { Accept(std::move(result)); });
}

void CEffectPreviewPlayer::Accept(PreviewStepPtr result) {
    if (!result || !m_pEffect || result->generation != m_nGeneration ||
        result->step != m_nRequested)
        return;
    m_nRequested = -1;
    if (m_bAwaitingFirst)
        Show(std::move(result));
    else
        m_pReady = std::move(result);
}

bool CEffectPreviewPlayer::Tick() {
    if (!m_pEffect || m_bAwaitingFirst || !m_pReady)
        return false;
    if (m_clock() - m_nLastShown < GetWait(m_nStep))
        return false;
    // The move empties m_pReady before Show requests the next step, which an inline executor
    // delivers into it during this very call.
    Show(std::move(m_pReady));
    return true;
}

void CEffectPreviewPlayer::Show(PreviewStepPtr result) {
    // Must be cleared before Request: a result delivered at once would otherwise be shown
    // immediately, and Show and Request would call each other without end.
    m_bAwaitingFirst = false;
    m_nStep = result->step;
    m_pShown = std::move(result);
    m_nLastShown = m_clock();
    // After step N the loop returns to 0: with N = 4, step 3 is followed by 4, and 4 by 0.
    Request(m_nStep + 1 > Count() ? 0 : m_nStep + 1);
    if (m_onShown)
        m_onShown();
}
