#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Threads/EngineMutex.h"

// The shaders whose passes found no usable program variant, by instance id (0 for a pass without a
// shader): the reset list and the re-check list. Filled wherever passes are applied, render jobs
// included, hence the lock; emptied by the pending-update step on the main thread.
class ShaderPendingUpdates
{
public:
    static ShaderPendingUpdates& Instance();

    void ScheduleReset(int32_t instanceId);
    void ScheduleRecheck(int32_t instanceId);
    // Moves both lists out, leaving them empty.
    void Take(dynamic_array<int32_t>& resets, dynamic_array<int32_t>& rechecks);

private:
    EngineMutex m_Lock;
    dynamic_array<int32_t> m_Resets{kMemShader};
    dynamic_array<int32_t> m_Rechecks{kMemShader};
};
