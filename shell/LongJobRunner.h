// CLongJobRunner: the job host of the running program (see platform/LongJob.h). A worker job
// runs on a thread of its own while the user-interface thread runs an event loop that leaves
// the user's input in the window system's queue, to arrive once the job is done; a caller job
// runs in place, with an event pass that leaves input alone at most every few hundredths of a
// second of progress updates. Either way input that reaches a window meanwhile goes no further
// (CInputHoldBack), and the progress goes to the status bar through the runner's relay.
#pragma once

#include "platform/LongJob.h"
#include "shell/ProgressRelay.h"

#include <QElapsedTimer>
#include <QObject>

#include <atomic>

class CLongJobRunner : public QObject, public ILongJobHost {
public:
    // Lives on the user-interface thread; the display (not owned) outlives it.
    explicit CLongJobRunner(IProgressDisplay* display);
    ~CLongJobRunner() override;

    // What the model's progress goes to.
    IProgressDisplay* GetProgressRelay() { return &m_Relay; }

    void Run(EJobThread where, const std::function<void()>& work) override;
    bool IsRunning() const override { return m_bRunning; }

private:
    void RunOnWorker(const std::function<void()>& work);
    void RunInPlace(const std::function<void()>& work);
    // An event pass without user input, when the last one is long enough ago.
    void PassEvents();

    CProgressRelay m_Relay;
    std::atomic<bool> m_bRunning = false;
    QElapsedTimer m_SinceLastPass;
};
