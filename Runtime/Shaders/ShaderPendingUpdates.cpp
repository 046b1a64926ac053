#include "Runtime/Shaders/ShaderPendingUpdates.h"

#include <utility>

ShaderPendingUpdates& ShaderPendingUpdates::Instance()
{
    static ShaderPendingUpdates s_Instance;
    return s_Instance;
}

void ShaderPendingUpdates::ScheduleReset(int32_t instanceId)
{
    ScopedMutexLock lock(m_Lock);
    m_Resets.push_back(instanceId);
}

void ShaderPendingUpdates::ScheduleRecheck(int32_t instanceId)
{
    ScopedMutexLock lock(m_Lock);
    m_Rechecks.push_back(instanceId);
}

void ShaderPendingUpdates::Take(dynamic_array<int32_t>& resets, dynamic_array<int32_t>& rechecks)
{
    ScopedMutexLock lock(m_Lock);
    resets = std::move(m_Resets);
    rechecks = std::move(m_Rechecks);
    m_Resets = dynamic_array<int32_t>(kMemShader);
    m_Rechecks = dynamic_array<int32_t>(kMemShader);
}
