#pragma once
#include <atomic>
#include <cstdint>

#include "Platform/PhysX/BaseTask.h"
#include "Platform/PhysX/TaskManager.h"

namespace physx
{
// A task that runs once its references are gone. SetContinuation gives it one reference and, when
// there is a continuation, holds one on that until this task is released.
class PxLightCpuTask : public BaseTask
{
public:
    void SetContinuation(TaskManager& taskManager, PxLightCpuTask* continuation)
    {
        m_TaskManager = &taskManager;
        m_Continuation = continuation;
        m_References.store(1, std::memory_order_relaxed);
        if (continuation)
            continuation->AddReference();
    }
    void AddReference() { m_References.fetch_add(1, std::memory_order_relaxed); }
    // The last reference submits the task to the task manager's dispatcher.
    void RemoveReference()
    {
        if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
            m_TaskManager->Submit(*this);
    }
    int32_t GetReference() const { return m_References.load(std::memory_order_acquire); }
    TaskManager* GetTaskManager() const { return m_TaskManager; }
    PxLightCpuTask* GetContinuation() const { return m_Continuation; }

    void Release() override
    {
        if (m_Continuation)
            m_Continuation->RemoveReference();
    }

protected:
    TaskManager* m_TaskManager = nullptr;
    PxLightCpuTask* m_Continuation = nullptr;
    std::atomic<int32_t> m_References{0};
};
} // namespace physx
