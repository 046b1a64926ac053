#pragma once
#include "Platform/PhysX/CpuDispatcher.h"

namespace physx
{
// The scene's door to its dispatcher; light tasks submit themselves through it when their last
// reference goes.
class TaskManager
{
public:
    explicit TaskManager(PxCpuDispatcher& dispatcher) : m_Dispatcher(dispatcher) {}
    PxCpuDispatcher& GetCpuDispatcher() const { return m_Dispatcher; }
    void Submit(BaseTask& task) const { m_Dispatcher.SubmitTask(task); }

private:
    PxCpuDispatcher& m_Dispatcher;
};
} // namespace physx
