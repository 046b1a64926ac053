#pragma once
#include <cstdint>
#include <memory>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

namespace mtl
{
class Buffer;
class Device;
} // namespace mtl

// A vertex or index buffer over shared memory. A buffer updated with a non-zero usage mode is dynamic and
// rotates through four Metal buffers, one per frame, copying one the GPU may still read before writing it.
class BufferMetal : public GfxBuffer
{
public:
    static constexpr int kSubBuffers = 4;

    struct FrameClock
    {
        int32_t (*current)();
        int32_t (*lastCompleted)();
    };

    BufferMetal(mtl::Device& device, GfxBufferTarget kind, FrameClock clock);

    // True when data was given (an upload to count).
    bool Update(int32_t usageMode, int32_t extra, int64_t bytes, const void* data);
    void* BeginWrite(int64_t offset, int64_t bytes);
    void EndWrite();
    void DiscardContents();

    const std::shared_ptr<mtl::Buffer>& Current() const { return m_Subs[m_Index].buffer; }
    bool IsDynamic() const { return m_Dynamic; }
    int CurrentIndex() const { return m_Index; }

private:
    struct Sub
    {
        std::shared_ptr<mtl::Buffer> buffer;
        int64_t mappedOffset = -1;
        int64_t mappedSize = -1;
        int32_t lastUse = 0;
    };

    mtl::Device& m_Device;
    FrameClock m_Clock;
    Sub m_Subs[kSubBuffers];
    bool m_Dynamic = false;
    bool m_Updated = false;
    int m_Index = 0;
    int32_t m_RotationFrame = 0;
};
