#include "Platform/Enlighten/SolverObjects.h"

namespace Enlighten
{
void BaseSystem::SetAlbedoData(const SystemAlbedoData& data)
{
    m_AlbedoData = data;
    m_UpdateFlags |= kEnvironmentChanged;
}

void BaseSystem::Solve()
{
    ++m_SolveCount;
    if (m_UpdateCounter > 0)
        --m_UpdateCounter;
}
} // namespace Enlighten
