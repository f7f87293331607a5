// Long jobs (open, save, export, effect builds, import) go through the job host the GUI
// installs, which keeps the window painting and the progress moving while a job runs and holds
// back the input that could change the document. Without a host a job runs at once on the
// calling thread.
#pragma once

#include <functional>

// Where a job's work runs.
enum class EJobThread {
    // A thread of its own. The work may read the document in use, which nothing changes while
    // input is held back, and build new records apart from it; it shows no message box and
    // touches no view.
    kWorker,
    // The calling thread, with event passes at its progress updates: for work that changes or
    // shares records the window's own thread uses meanwhile.
    kCaller,
};

class ILongJobHost {
public:
    virtual ~ILongJobHost() = default;
    // Runs the work to its end; an exception from it is thrown again here. A job asked for
    // while another runs runs at once on the calling thread.
    virtual void Run(EJobThread where, const std::function<void()>& work) = 0;
    virtual bool IsRunning() const = 0;
};

// Installs the host (not owned); null runs every job at once.
void SetLongJobHost(ILongJobHost* host);
ILongJobHost* GetLongJobHost();

void RunLongJob(EJobThread where, const std::function<void()>& work);
// True while the installed host runs a job.
bool IsLongJobRunning();
