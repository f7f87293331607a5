/*
 * Keeps one pointer to the job host for the process and passes jobs to it, or calls the work
 * directly when none is set.
 */
#include "platform/LongJob.h"

namespace {

ILongJobHost* g_longJobHost = nullptr;

} // namespace

void SetLongJobHost(ILongJobHost* host) {
    g_longJobHost = host;
}

ILongJobHost* GetLongJobHost() {
    return g_longJobHost;
}

void RunLongJob(EJobThread where, const std::function<void()>& work) {
    if (g_longJobHost)
        g_longJobHost->Run(where, work);
    else
        work();
}

bool IsLongJobRunning() {
    return g_longJobHost && g_longJobHost->IsRunning();
}
