#include "Runtime/GfxDevice/GfxDefaultChannelBuffers.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"

GfxBuffer* GfxDefaultChannelBuffers::Get(GfxDevice& device, int32_t kind, int32_t vertexCount)
{
    static const uint8_t kPatterns[2][8] = {{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00},
                                            {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00}};
    const int index = kind == 1 ? 1 : 0;
    GfxBuffer*& buffer = m_Buffers[index];
    if (buffer == nullptr)
        buffer = device.CreateVertexBuffer();
    if (buffer == nullptr)
        return nullptr;
    const int64_t needed = std::max(vertexCount, 1);
    if (buffer->size < needed * 8)
    {
        int64_t count = 1;
        while (count < needed)
            count *= 2;
        auto* data = static_cast<uint8_t*>(TESSALY_MALLOC(kMemTempAlloc, static_cast<size_t>(count * 8)));
        for (int64_t i = 0; i < count; ++i)
            std::memcpy(data + i * 8, kPatterns[index], 8);
        device.UpdateBufferData(buffer, 0, 1, count * 8, data, 0);
        TESSALY_FREE(kMemTempAlloc, data);
    }
    return buffer;
}

void GfxDefaultChannelBuffers::Destroy(GfxDevice& device)
{
    for (GfxBuffer*& buffer : m_Buffers)
    {
        if (buffer != nullptr)
        {
            device.DeleteBuffer(buffer);
            buffer = nullptr;
        }
    }
}
