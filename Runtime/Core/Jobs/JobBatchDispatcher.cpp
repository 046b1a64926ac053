#include "Runtime/Core/Jobs/JobBatchDispatcher.h"

#include <algorithm>

#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Jobs/WorkerJobQueue.h"

void JobBatchDispatcher::Init(JobScheduleFlags flags, int kickThreshold)
{
    m_FirstGroup = m_LastGroup = nullptr;
    m_PendingCount = 0;
    m_DefaultDependency = nullptr;
    m_DefaultDependencyVersion = 0;
    const WorkerJobQueue* queue = GetWorkerJobQueue();
    if (queue != nullptr && (flags & kJobFlagNoDependency) == 0)
    {
        const JobGroupHandle fallback = queue->GetDefaultDependency();
        m_DefaultDependency = fallback.group;
        m_DefaultDependencyVersion = fallback.version;
    }
    m_KickThreshold = kickThreshold == kKickAtWorkerCount ? std::max(GetJobWorkerCount(), 1) : kickThreshold;
}

void JobBatchDispatcher::ScheduleJob(JobGroupHandle& handle, JobFunction function, void* userData,
                                     const JobGroupHandle& dependency)
{
    WaitForJobGroup(handle);
    WorkerJobQueue* queue = GetWorkerJobQueue();
    if (queue == nullptr)
    {
        function(userData);
        return;
    }
    JobGroup* group = dependency.IsEmpty() ? queue->CreateGroup(1, m_DefaultDependency, m_DefaultDependencyVersion)
                                           : queue->CreateGroup(1, dependency.group, dependency.version);
    JobRecord* job = WorkerJobQueue::FirstJob(group);
    job->function = function;
    job->userData = userData;
    group->count.fetch_or(JobGroup::kQueueReference);
    if (m_LastGroup != nullptr)
        m_LastGroup->node->SetNext(group->node);
    else
        m_FirstGroup = group;
    m_LastGroup = group;
    handle = JobGroupHandle{group, static_cast<uint32_t>(group->jobList.ReadTag() + 2)};
    m_PendingCount++;
    if (m_KickThreshold != kNeverKick && m_PendingCount >= m_KickThreshold)
        Kick();
}

void JobBatchDispatcher::Kick()
{
    if (m_FirstGroup == nullptr)
        return;
    WorkerJobQueue* queue = GetWorkerJobQueue();
    for (JobGroupNode* node = m_FirstGroup->node;; node = static_cast<JobGroupNode*>(node->Next()))
    {
        JobGroup* group = GroupOfNode(node);
        group->kickType.store(kJobKickDeferred);
        if (group == m_LastGroup)
            break;
    }
    // One job per group. A group that a waiter already ran still counts: its job took its share off
    // the queue's pending count when it ran.
    queue->KickGroupChain(m_FirstGroup->node, m_LastGroup->node, m_PendingCount);
    m_FirstGroup = m_LastGroup = nullptr;
    m_PendingCount = 0;
}
