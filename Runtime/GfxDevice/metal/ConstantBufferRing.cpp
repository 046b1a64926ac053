#include "Runtime/GfxDevice/metal/ConstantBufferRing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Platform/Metal/Device.h"

namespace
{
int32_t AlignUp64(int32_t value)
{
    return (value + 63) & ~63;
}
} // namespace

void ConstantBufferRing::Reset()
{
    for (Slot& slot : m_Slots)
        slot = Slot{};
    m_SlotCount = kStartSlots;
    m_Current = 0;
    m_BlockOffset = 0;
    m_BlockSize = 0;
    m_WindowFrames = 0;
    m_WindowMinFree = kMaxSlots;
}

void ConstantBufferRing::NextBuffer()
{
    m_Current = (m_Current + 1) % m_SlotCount;
    Slot& slot = m_Slots[m_Current];
    if (!slot.buffer || slot.lastUse > m_Clock.lastCompleted())
    {
        // The GPU may still read this buffer: a fresh one goes in its place, the old one lives on in the
        // command buffers that hold it.
        if (slot.buffer && m_SlotCount < kMaxSlots)
        {
            std::move_backward(m_Slots + m_Current, m_Slots + m_SlotCount, m_Slots + m_SlotCount + 1);
            ++m_SlotCount;
        }
        m_Slots[m_Current].buffer = m_Device.NewBuffer(kBufferSize);
        char label[32];
        std::snprintf(label, sizeof label, "ConstBuffer_%i", m_Clock.current());
        m_Slots[m_Current].buffer->SetLabel(label);
    }
    m_Slots[m_Current].lastUse = m_Clock.current();
    m_BlockOffset = 0;
}

void ConstantBufferRing::BeginFrame()
{
    NextBuffer();
    std::memset(m_Layout, 0, sizeof m_Layout);
    m_BlockSize = 0;
}

void ConstantBufferRing::Trim()
{
    int free = 0;
    for (int i = 0; i < m_SlotCount; ++i)
    {
        if (m_Slots[i].buffer && m_Slots[i].lastUse <= m_Clock.lastCompleted())
            ++free;
    }
    m_WindowMinFree = std::min(m_WindowMinFree, free);
    if (++m_WindowFrames < 60)
        return;
    if (m_WindowMinFree >= 2)
    {
        const int remove = std::max(1, (m_WindowMinFree - 1) / 3);
        for (int n = 0; n < remove && m_SlotCount > 1; ++n)
        {
            const int victim = (m_Current + 1) % m_SlotCount;
            std::move(m_Slots + victim + 1, m_Slots + m_SlotCount, m_Slots + victim);
            m_Slots[--m_SlotCount] = Slot{};
            if (victim < m_Current)
                --m_Current;
        }
    }
    m_WindowFrames = 0;
    m_WindowMinFree = kMaxSlots;
}

void ConstantBufferRing::BeginLayout()
{
    m_BlockOffset += m_BlockSize;
    std::memset(m_Layout, 0, sizeof m_Layout);
    m_BlockSize = 0;
}

void ConstantBufferRing::AddBuffer(int stage, int32_t size, int bindSlot)
{
    if (stage < 0 || stage >= kStages || bindSlot < 0 || bindSlot >= kBindSlots || size < 0)
        return;
    m_Layout[stage][bindSlot] = m_BlockSize;
    m_BlockSize = AlignUp64(m_BlockSize + size);
}

void ConstantBufferRing::EndLayout()
{
    m_BlockSize = AlignUp64(m_BlockSize);
    if (m_BlockOffset + m_BlockSize > kBufferSize || !CurrentBuffer())
        NextBuffer();
}

uint8_t* ConstantBufferRing::BufferContents(int stage, int bindSlot) const
{
    const auto& buffer = CurrentBuffer();
    return buffer ? buffer->Contents() + BufferOffset(stage, bindSlot) : nullptr;
}

void ConstantBufferRing::CommitBlock()
{
    if (m_BlockSize <= 0)
        return;
    std::shared_ptr<mtl::Buffer> previous = CurrentBuffer();
    const int32_t from = m_BlockOffset;
    m_BlockOffset += m_BlockSize;
    if (m_BlockOffset + m_BlockSize > kBufferSize)
        NextBuffer();
    std::memcpy(CurrentBuffer()->Contents() + m_BlockOffset, previous->Contents() + from, size_t(m_BlockSize));
}
