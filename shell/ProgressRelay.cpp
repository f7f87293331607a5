/*
 * Passes progress calls from whichever thread makes them to one target. Submit compares the
 * caller's thread with the object's own: there it drains the queue and applies the call directly,
 * elsewhere it stores the call under m_Lock and posts a Flush. Both routes end in Apply, so the
 * target is reached in the order the calls were queued.
 */
#include "shell/ProgressRelay.h"

#include <QMetaObject>
#include <QThread>

CProgressRelay::CProgressRelay(IProgressDisplay* target) : m_pTarget(target) {}

void CProgressRelay::Begin(const std::string& caption) {
    Submit({SCall::kBegin, caption});
}

void CProgressRelay::SetRange(int lower, int upper) {
    Submit({SCall::kRange, {}, lower, upper});
}

void CProgressRelay::SetPos(int pos) {
    Submit({SCall::kPos, {}, pos});
}

void CProgressRelay::End() {
    Submit({SCall::kEnd, {}});
}

void CProgressRelay::Submit(SCall call) {
    if (QThread::currentThread() == thread()) {
        // What a worker queued came first.
        Flush();
        Apply(call);
        if (m_passed)
            m_passed();
        return;
    }
    bool first = false;
    {
        const std::lock_guard guard(m_Lock);
        // Only neighbours merge: positions 3, 4, 5 leave just 5, while position, range, position
        // stay three entries, because a position counts against the range set before it.
        if (call.kind == SCall::kPos && !m_Queue.empty() && m_Queue.back().kind == SCall::kPos) {
            m_Queue.back() = std::move(call);
        } else {
            // Taken before the push: a queue that already holds calls has a Flush posted for it.
            first = m_Queue.empty();
            m_Queue.push_back(std::move(call));
        }
    }
    // One event pass empties the queue however long it grows before it runs.
    if (first)
        QMetaObject::invokeMethod(
            this, [this] { Flush(); }, Qt::QueuedConnection);
}

void CProgressRelay::Flush() {
    std::vector<SCall> calls;
    {
        const std::lock_guard guard(m_Lock);
        // The swap keeps the lock short: the target runs without it, so a worker can go on
        // queueing meanwhile.
        calls.swap(m_Queue);
    }
    for (const SCall& call : calls)
        Apply(call);
}

void CProgressRelay::Apply(const SCall& call) {
    if (!m_pTarget)
        return;
    switch (call.kind) {
    case SCall::kBegin:
        m_pTarget->Begin(call.caption);
        break;
    case SCall::kRange:
        m_pTarget->SetRange(call.first, call.second);
        break;
    case SCall::kPos:
        m_pTarget->SetPos(call.first);
        break;
    case SCall::kEnd:
        m_pTarget->End();
        break;
    }
}
