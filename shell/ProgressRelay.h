// CProgressRelay: the progress display the model sees while the program runs. It passes every
// call on to the status bar, which only the user-interface thread may touch: calls made on that
// thread go through at once, calls from a job's worker wait in a queue that the next event pass
// of the user-interface thread empties, in order. Positions queued one after another merge into
// the last, since the bar shows only that.
#pragma once

#include "platform/Hooks.h"

#include <QObject>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

class CProgressRelay : public QObject, public IProgressDisplay {
public:
    // The target (not owned) lives on this object's thread and outlives it.
    explicit CProgressRelay(IProgressDisplay* target);

    void Begin(const std::string& caption) override;
    void SetRange(int lower, int upper) override;
    void SetPos(int pos) override;
    void End() override;

    // Hands the queued calls to the target now; only on this object's thread.
    void Flush();
    // Called after each call that went through on this object's thread (empty: none).
    void SetPassedHook(std::function<void()> hook) { m_passed = std::move(hook); }

private:
    struct SCall {
        enum Kind { kBegin, kRange, kPos, kEnd } kind;
        std::string caption;
        int first = 0;
        int second = 0;
    };

    void Submit(SCall call);
    void Apply(const SCall& call);

    IProgressDisplay* m_pTarget;
    std::function<void()> m_passed;
    std::mutex m_Lock;
    std::vector<SCall> m_Queue; // under m_Lock
};
