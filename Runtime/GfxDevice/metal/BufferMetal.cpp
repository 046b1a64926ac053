#include "Runtime/GfxDevice/metal/BufferMetal.h"

#include <cstring>

#include "Platform/Metal/Device.h"

BufferMetal::BufferMetal(mtl::Device& device, GfxBufferTarget kind, FrameClock clock) : m_Device(device), m_Clock(clock)
{
    target = kind;
}

bool BufferMetal::Update(int32_t usageMode, int32_t extra, int64_t bytes, const void* data)
{
    m_Dynamic = usageMode != 0;
    const bool recreate = !m_Updated || usageMode != usage || (usageMode != 1 && usageMode != 2);
    const int count = usageMode != 0 ? kSubBuffers : 1;
    const size_t length = bytes > 0 ? size_t(bytes) : 0;
    for (int i = 0; i < count; ++i)
    {
        Sub& sub = m_Subs[i];
        if (!sub.buffer || sub.buffer->Length() != length || recreate)
            sub.buffer = m_Device.NewBufferWithBytes(data, length);
        else if (data)
            std::memcpy(sub.buffer->Contents(), data, length);
    }
    size = m_Subs[0].buffer ? int64_t(m_Subs[0].buffer->Length()) : 0;
    if (usageMode == 0)
    {
        for (int i = 1; i < kSubBuffers; ++i)
            m_Subs[i] = Sub{};
    }
    if (!m_Dynamic)
        m_Index = 0;
    usage = usageMode;
    option = extra;
    m_Updated = true;
    return data != nullptr;
}

void* BufferMetal::BeginWrite(int64_t offset, int64_t bytes)
{
    if (m_Dynamic && m_RotationFrame != m_Clock.current())
    {
        m_Index = (m_Index + 1) % kSubBuffers;
        m_RotationFrame = m_Clock.current();
        Sub& next = m_Subs[m_Index];
        if (next.buffer && next.lastUse > m_Clock.lastCompleted())
            next.buffer = m_Device.NewBufferWithBytes(next.buffer->Contents(), next.buffer->Length());
        next.lastUse = m_Clock.current();
    }
    Sub& sub = m_Subs[m_Index];
    if (!sub.buffer || offset < 0 || bytes < 0 || uint64_t(offset) + uint64_t(bytes) > sub.buffer->Length())
        return nullptr;
    sub.mappedOffset = offset;
    sub.mappedSize = bytes;
    return sub.buffer->Contents() + offset;
}

void BufferMetal::EndWrite()
{
    m_Subs[m_Index].mappedOffset = -1;
    m_Subs[m_Index].mappedSize = -1;
}

void BufferMetal::DiscardContents()
{
    if (size > 0)
        m_Subs[m_Index].buffer = m_Device.NewBuffer(size_t(size));
}
