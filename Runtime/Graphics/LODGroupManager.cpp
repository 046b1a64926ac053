#include "Runtime/Graphics/LODGroupManager.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "Runtime/Core/Allocator/IndexAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/Clock.h"

LODGroupManager::LODGroupManager(uint32_t managerIndex, Clock clock)
    : m_ManagerIndex(managerIndex), m_Clock(clock), m_CameraStates(kMemRenderer)
{
}

LODGroupManager::~LODGroupManager()
{
    while (!m_CameraStates.empty())
        DestroyCameraStateAt(m_CameraStates.size() - 1);
}

LODGroupManager::CameraLODState* LODGroupManager::CreateCameraLODState(const Camera& camera)
{
    void* memory = TESSALY_MALLOC(kMemRenderer, sizeof(CameraLODState));
    uint8_t* masks = static_cast<uint8_t*>(TESSALY_MALLOC(kMemRenderer, m_GroupRecordCount));
    float* fades = static_cast<float*>(TESSALY_MALLOC(kMemRenderer, m_GroupRecordCount * sizeof(float)));
    if (memory == nullptr || masks == nullptr || fades == nullptr || !m_CameraStates.reserve(m_CameraStates.size() + 1))
    {
        TESSALY_FREE(kMemRenderer, memory);
        TESSALY_FREE(kMemRenderer, masks);
        TESSALY_FREE(kMemRenderer, fades);
        return nullptr;
    }
    std::memset(masks, 0, m_GroupRecordCount);
    std::fill_n(fades, m_GroupRecordCount, 0.0f);
    CameraLODState* state = new (memory) CameraLODState{&camera, 0.0, masks, fades};
    m_CameraStates.push_back(state);
    return state;
}

void LODGroupManager::DestroyCameraStateAt(size_t index)
{
    CameraLODState* state = m_CameraStates[index];
    TESSALY_FREE(kMemRenderer, state->masks);
    TESSALY_FREE(kMemRenderer, state->fades);
    TESSALY_FREE(kMemRenderer, state);
    m_CameraStates[index] = m_CameraStates.back();
    m_CameraStates.resize(m_CameraStates.size() - 1);
}

LODDataArray LODGroupManager::UpdateCameraLODState(const Camera& camera)
{
    CameraLODState* state = nullptr;
    for (CameraLODState* candidate : m_CameraStates)
    {
        if (candidate->camera == &camera)
        {
            state = candidate;
            break;
        }
    }
    if (state == nullptr && (state = CreateCameraLODState(camera)) == nullptr)
        return {};

    const LODDataArray result{state->masks, state->fades, m_GroupRecordCount};
    const double now = m_Clock();
    // The entries of group records after the reserved one would be recomputed here; none exist.
    if (now - state->lastRefreshTime > static_cast<double>(kRefreshInterval))
        state->lastRefreshTime = now;
    return result;
}

void LODGroupManager::ForgetStaleCameraLODStates()
{
    const double now = m_Clock();
    size_t i = 0;
    while (i < m_CameraStates.size())
    {
        if (m_StateLifetime < static_cast<float>(now - m_CameraStates[i]->lastRefreshTime))
            DestroyCameraStateAt(i); // the last state moved into slot i: look at it next
        else
            ++i;
    }
}

void LODGroupManager::RemoveCameraLODState(const Camera& camera)
{
    for (size_t i = 0; i < m_CameraStates.size(); ++i)
    {
        if (m_CameraStates[i]->camera == &camera)
        {
            DestroyCameraStateAt(i);
            return;
        }
    }
}

float ComputeLODFadeValue(uint8_t currentMask, uint8_t rendererMask, float fade)
{
    const int bits = std::popcount(rendererMask);
    if (bits == 1)
        return std::min(-fade, 0.0f);
    if (bits != 2 || (rendererMask & currentMask) == rendererMask)
        return 0.0f;
    const int highest = std::bit_width(rendererMask) - 1;
    if ((currentMask & (1u << (highest - 1))) == 0)
        fade = 1.0f - fade;
    if (fade <= 0.5f)
        return fade < 0.0001f ? 0.0001f : std::min(fade, 0.4999f);
    return fade < 0.5001f ? 0.5001f : std::min(fade, 0.9999f);
}

namespace
{
LODGroupManager* s_Manager = nullptr;

// Made on first use, after the memory manager is up, and torn down at process exit.
IndexAllocator& ManagerIndices()
{
    static IndexAllocator s_Indices(kMemRenderer);
    return s_Indices;
}
} // namespace

void CreateLODGroupManager()
{
    const uint32_t index = ManagerIndices().AllocateIndex() - 1;
    void* memory = TESSALY_MALLOC(kMemRenderer, sizeof(LODGroupManager));
    if (memory != nullptr)
        s_Manager = new (memory) LODGroupManager(index, &MonotonicTimeSeconds);
}

void DestroyLODGroupManager()
{
    if (s_Manager == nullptr)
        return;
    ManagerIndices().FreeIndex(s_Manager->GetManagerIndex() + 1);
    s_Manager->~LODGroupManager();
    TESSALY_FREE(kMemRenderer, s_Manager);
    s_Manager = nullptr;
    ManagerIndices().FreeAll();
}

LODGroupManager* GetLODGroupManager()
{
    return s_Manager;
}

void CollectLODGroupManagers(dynamic_array<LODGroupManager*>& managers, bool)
{
    if (!managers.resize_fill(ManagerIndices().GetSlotCount(), nullptr))
        return;
    if (!managers.empty())
        managers[0] = s_Manager;
}
