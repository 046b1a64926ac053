#pragma once
#include <cstdint>
#include <map>
#include <mutex>

#include "Runtime/Core/Containers/LabelledStlAllocator.h"
#include "Runtime/Core/Geometry/ChannelInfo.h"

class GfxDevice;
class VertexDeclaration;

// One distinct set of eight vertex channels, shared by every mesh that lays its vertices out so, with
// the device declarations made for it per requested channel mask. Declarations are looked up on the
// main thread and in the render loops' draw callbacks, so the map is guarded.
class VertexChannelLayout
{
public:
    VertexChannelLayout(uint32_t id, const ChannelInfo channels[kVertexChannelCount]);
    VertexChannelLayout(const VertexChannelLayout&) = delete;
    VertexChannelLayout& operator=(const VertexChannelLayout&) = delete;

    // The declaration binding the requested channels: the layout's own (the second layout's, whose
    // streams follow this one's, win), a missing UV set reading the latest present lower one, and a
    // channel the device always binds reading its default stream. Made once per (mask, second layout).
    VertexDeclaration* GetDeclaration(GfxDevice& device, uint32_t requestedMask,
                                      const VertexChannelLayout* second = nullptr);

    // The device that made them is going away.
    void ForgetDeclarations();

    uint32_t GetID() const { return m_ID; }
    uint32_t GetChannelMask() const { return m_ChannelMask; }
    const ChannelInfo* GetChannels() const { return m_Channels; }
    // 1 + the highest stream a present channel uses; 0 without channels.
    int GetStreamCount() const;

private:
    using DeclarationMap =
        std::map<uint64_t, VertexDeclaration*, std::less<uint64_t>,
                 LabelledStlAllocator<std::pair<const uint64_t, VertexDeclaration*>, kMemVertexData>>;

    const uint32_t m_ID;
    uint32_t m_ChannelMask = 0;
    ChannelInfo m_Channels[kVertexChannelCount];
    std::mutex m_Mutex;
    DeclarationMap m_Declarations;
};
