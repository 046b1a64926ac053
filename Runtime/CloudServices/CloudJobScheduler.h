#pragma once
#include <atomic>

#include "Runtime/CloudServices/ICloudJobScheduler.h"

class WorkerJobQueue;

namespace TessalyEngine::CloudWebService
{
// One background worker of its own, so the file and bookkeeping work of the cloud services never
// waits on the main thread or holds it up. With one worker the jobs run one at a time in the order
// they were scheduled, which the session store and the dispatcher rely on.
// Start, Stop and the destructor belong to the main thread; Schedule may also be called by jobs.
class CloudJobScheduler : public ICloudJobScheduler
{
public:
    CloudJobScheduler() = default;
    ~CloudJobScheduler() override;
    CloudJobScheduler(const CloudJobScheduler&) = delete;
    CloudJobScheduler& operator=(const CloudJobScheduler&) = delete;

    // False when already started.
    bool Start() override;
    // Runs every job already scheduled, then ends the worker; false when not started.
    bool Stop() override;
    // False when not started, and from the moment Stop begins: a job that schedules more while the
    // queue drains is refused instead of reaching a queue that is going away.
    bool Schedule(JobFunction job, void* data) override;

private:
    bool m_Started = false;
    std::atomic<bool> m_Accepting{false};
    std::atomic<WorkerJobQueue*> m_Queue{nullptr};
};
} // namespace TessalyEngine::CloudWebService
