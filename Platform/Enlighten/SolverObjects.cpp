#include "Platform/Enlighten/SolverObjects.h"

#include "Platform/Enlighten/MaterialBuffers.h"
#include "Platform/Enlighten/SolutionSpace.h"

namespace Enlighten
{
namespace
{
// A buffer made for another set of points is read as black rather than past its end.
std::span<const float> PointColours(const ColourBuffer* buffer, size_t points)
{
    if (buffer == nullptr || buffer->m_PointCount < 0 || size_t(buffer->m_PointCount) != points)
        return {};
    return std::span<const float>(buffer->Values(), points * 3);
}
} // namespace

void BaseSystem::SetAlbedoData(const SystemAlbedoData& data)
{
    m_AlbedoData = data;
    m_UpdateFlags |= kEnvironmentChanged;
}

void BaseSystem::Solve(const SolveInput& input)
{
    SolveSystemLighting(input, m_InputPoints, PointColours(m_AlbedoData.m_Albedo, m_InputPoints.size()),
                        PointColours(m_AlbedoData.m_Emissive, m_InputPoints.size()), m_Output);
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
