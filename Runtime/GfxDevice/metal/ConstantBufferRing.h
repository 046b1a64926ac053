#pragma once
#include <cstdint>
#include <memory>

namespace mtl
{
class Buffer;
class Device;
} // namespace mtl

// Per-draw shader constants in a ring of large shared buffers: each draw owns one 64-byte aligned block
// whose constant buffers are bound as ranges. A committed block is copied to the start of the next, so a
// draw rewrites only what changed. Device thread only.
class ConstantBufferRing
{
public:
    static constexpr int kMaxSlots = 64;
    static constexpr int kStartSlots = 4;
    static constexpr int32_t kBufferSize = 0x80000;
    static constexpr int kStages = 6;
    static constexpr int kBindSlots = 31;

    // Frames of the process the ring compares buffer use against.
    struct FrameClock
    {
        int32_t (*current)();
        int32_t (*lastCompleted)();
    };

    ConstantBufferRing(mtl::Device& device, FrameClock clock) : m_Device(device), m_Clock(clock) {}
    ~ConstantBufferRing() { Reset(); }

    void Reset();
    void BeginFrame();
    void Trim();
    void BeginLayout();
    void AddBuffer(int stage, int32_t size, int bindSlot);
    void EndLayout();
    void CommitBlock();

    // Where a stage's constant buffer starts in the current buffer.
    int32_t BufferOffset(int stage, int bindSlot) const { return m_BlockOffset + m_Layout[stage][bindSlot]; }
    uint8_t* BufferContents(int stage, int bindSlot) const;
    const std::shared_ptr<mtl::Buffer>& CurrentBuffer() const { return m_Slots[m_Current].buffer; }

    int32_t BlockOffset() const { return m_BlockOffset; }
    int32_t BlockSize() const { return m_BlockSize; }
    int SlotCount() const { return m_SlotCount; }

private:
    struct Slot
    {
        std::shared_ptr<mtl::Buffer> buffer;
        int32_t lastUse = 0;
    };

    void NextBuffer();

    mtl::Device& m_Device;
    FrameClock m_Clock;
    Slot m_Slots[kMaxSlots];
    int m_SlotCount = kStartSlots;
    int m_Current = 0;
    int32_t m_BlockOffset = 0;
    int32_t m_BlockSize = 0;
    int32_t m_Layout[kStages][kBindSlots] = {};
    int32_t m_WindowFrames = 0;
    int32_t m_WindowMinFree = kMaxSlots;
};
