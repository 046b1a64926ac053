#include "Platform/Enlighten/SolverObjects.h"

namespace Enlighten
{
void BaseSystem::SetAlbedoData(const SystemAlbedoData& data)
{
    m_AlbedoData = data;
    m_UpdateFlags |= kEnvironmentChanged;
}
} // namespace Enlighten
