#include "Runtime/Graphics/Mesh/MeshVertexFormatManager.h"

#include <cstring>
#include <tuple>

MeshVertexFormatManager& MeshVertexFormatManager::Instance()
{
    static MeshVertexFormatManager s_Manager;
    return s_Manager;
}

VertexChannelLayout& MeshVertexFormatManager::FindOrAdd(const ChannelInfo channels[kVertexChannelCount])
{
    Key key;
    std::memcpy(key.data(), channels, key.size());
    std::lock_guard<std::mutex> lock(m_Mutex);
    const LayoutMap::iterator found = m_Layouts.find(key);
    if (found != m_Layouts.end())
        return found->second;
    return m_Layouts
        .emplace(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple(++m_LastID, channels))
        .first->second;
}

void MeshVertexFormatManager::ForgetDeclarations()
{
    MeshVertexFormatManager& manager = Instance();
    std::lock_guard<std::mutex> lock(manager.m_Mutex);
    for (auto& [key, layout] : manager.m_Layouts)
        layout.ForgetDeclarations();
}
