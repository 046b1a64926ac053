#include "Platform/Enlighten/SolverObjects.h"

#include "Platform/Enlighten/SolutionSpace.h"

namespace Enlighten
{
void BaseSystem::SetAlbedoData(const SystemAlbedoData& data)
{
    m_AlbedoData = data;
    m_UpdateFlags |= kEnvironmentChanged;
}

void BaseSystem::Solve(const SolveInput& input)
{
    const size_t floats = m_InputPoints.size() * 3;
    const float* albedo = static_cast<const float*>(m_AlbedoData.m_Albedo);
    const float* emissive = static_cast<const float*>(m_AlbedoData.m_Emissive);
    SolveSystemLighting(input, m_InputPoints, std::span<const float>(albedo, albedo != nullptr ? floats : 0),
                        std::span<const float>(emissive, emissive != nullptr ? floats : 0), m_Output);
    if (m_SolutionSpace != nullptr)
        WriteSolutionSpace(*m_SolutionSpace, m_Output.data(), m_InputPoints.size());
    ++m_SolveCount;
    if (m_UpdateCounter > 0)
        --m_UpdateCounter;
}

void BaseProbeSet::Solve(const SolveInput& input)
{
    if (m_Output != nullptr)
    {
        SolveProbeLighting(input, m_Positions, m_Output);
        m_OutputChanged.store(true);
    }
    if (m_UpdateCounter > 0)
        --m_UpdateCounter;
}
} // namespace Enlighten
