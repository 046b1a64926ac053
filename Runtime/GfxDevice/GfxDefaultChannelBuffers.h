#pragma once
#include <cstdint>

class GfxBuffer;
class GfxDevice;

// The default vertex-channel part of a device: two vertex buffers of 8-byte vertices that stand in for
// channels a mesh lacks, made and grown through the device that owns them. Kind 1 serves normals and
// tangents, kind 0 the rest.
class GfxDefaultChannelBuffers
{
public:
    // At least vertexCount vertices (one at the least); grows in powers of two. Null when the device
    // makes no vertex buffer.
    GfxBuffer* Get(GfxDevice& device, int32_t kind, int32_t vertexCount);
    // Deletes both through the device.
    void Destroy(GfxDevice& device);

private:
    GfxBuffer* m_Buffers[2] = {nullptr, nullptr};
};
