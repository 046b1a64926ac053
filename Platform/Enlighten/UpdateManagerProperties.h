#pragma once
#include <cstdint>

namespace Enlighten
{
class IThreadGroup;

// How an update manager is set up. The numeric values are handed on unchanged; only the thread group
// changes what the manager does: with one, the manager launches it and owns it from then on.
struct UpdateManagerProperties
{
    int32_t m_SolveType = 0;
    int32_t m_IrradianceOutputFormat = 0;
    int32_t m_CubemapOutputFormat = 0;
    int32_t m_OutputFormatByteOrder = 0;
    int32_t m_OutputCount = 0;
    int32_t m_InputLightingPrecisionHint = 0;
    bool m_UseEntireProbeSetSolver = false;
    void* m_StatsProfile = nullptr;
    void* m_ThreadCreationCommand = nullptr;
    void* m_Limiter = nullptr;
    IThreadGroup* m_ThreadGroup = nullptr;
    int32_t m_WorkerThreadAffinity = 0;
};

// What the worker solves with; a record whose update rate is not above 0 is refused.
struct UpdateManagerWorkerProperties
{
    int32_t m_Mode = 0;
    float m_IndirectOutputScale = 0.0f;
    float m_BounceScale = 0.0f;
    float m_TemporalCoherenceThreshold = 0.0f;
    float m_InputLightingThreshold = 0.0f;
    float m_UpdateRate = 0.0f;
    int32_t m_Reserved = 0;
    uint8_t m_Flags[4] = {};
    uint8_t m_UpdateProbeSets = 0;
    uint8_t m_PropertiesDirty = 0;

    friend bool operator==(const UpdateManagerWorkerProperties&, const UpdateManagerWorkerProperties&) = default;
};
} // namespace Enlighten
