// Renders the effects preview's steps on one worker thread and hands each result back to the
// user-interface thread by a queued call on the context object, which drops it when the
// context is gone.
#pragma once

#include "animation/effects/EffectPreviewPlayer.h"
#include "animation/effects/StepWorker.h"

class QObject;

class CPreviewWorkerExecutor : public IPreviewExecutor {
public:
    // The context lives on the user-interface thread and outlives the executor.
    explicit CPreviewWorkerExecutor(QObject* context) : m_pContext(context) {}

    void Submit(Render render, Done done) override;
    void CancelPending() override { m_Worker.DropPending(); }

private:
    QObject* m_pContext;
    CStepWorker m_Worker; // last: joined before anything else goes
};
