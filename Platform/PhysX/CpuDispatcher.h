#pragma once
#include <cstdint>

#include "Platform/PhysX/BaseTask.h"

namespace physx
{
// Runs the step's tasks: the caller's job system, a pool, or the submitting thread itself. Tasks may be
// submitted from any thread, including from inside a running task.
class PxCpuDispatcher
{
public:
    virtual ~PxCpuDispatcher() = default;
    virtual void SubmitTask(BaseTask& task) = 0;
    virtual uint32_t GetWorkerCount() const = 0;
};
} // namespace physx
