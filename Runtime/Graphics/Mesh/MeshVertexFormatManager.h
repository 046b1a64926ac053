#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <mutex>

#include "Runtime/Core/Containers/LabelledStlAllocator.h"
#include "Runtime/Graphics/Mesh/VertexChannelLayout.h"

// Interns vertex channel layouts by content, so that meshes laid out alike share one layout and its
// declarations. Layouts are never removed and never move; their declarations go with the device that
// made them. Reached from the main thread and the render loops' draw callbacks.
class MeshVertexFormatManager
{
public:
    static MeshVertexFormatManager& Instance();

    VertexChannelLayout& FindOrAdd(const ChannelInfo channels[kVertexChannelCount]);
    // What a device's destruction calls: every layout forgets the declarations it kept.
    static void ForgetDeclarations();

private:
    using Key = std::array<uint8_t, sizeof(ChannelInfo) * kVertexChannelCount>;
    using LayoutMap = std::map<Key, VertexChannelLayout, std::less<Key>,
                               LabelledStlAllocator<std::pair<const Key, VertexChannelLayout>, kMemVertexData>>;

    std::mutex m_Mutex;
    LayoutMap m_Layouts{LayoutMap::allocator_type()};
    uint32_t m_LastID = 0;
};
