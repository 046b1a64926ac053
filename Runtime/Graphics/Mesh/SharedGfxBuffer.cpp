#include "Runtime/Graphics/Mesh/SharedGfxBuffer.h"

#include <new>

#include "Runtime/GfxDevice/GfxDevice.h"

namespace sharedgfxbufferdetail
{
void DeleteOnDevice(GfxBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    if (GfxDevice* device = GfxDeviceInstance())
        device->DeleteBuffer(buffer);
}
} // namespace sharedgfxbufferdetail

SharedGfxBuffer* SharedGfxBuffer::Create(GfxBuffer* buffer)
{
    void* memory = TESSALY_MALLOC(kMemGeometry, sizeof(SharedGfxBuffer));
    if (memory == nullptr)
    {
        sharedgfxbufferdetail::DeleteOnDevice(buffer);
        return nullptr;
    }
    return new (memory) SharedGfxBuffer(buffer);
}

SharedGfxBuffer::~SharedGfxBuffer()
{
    sharedgfxbufferdetail::DeleteOnDevice(m_Buffer);
}
