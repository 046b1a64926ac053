#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/DynamicArray.h"

class DataBufferGLES;

// The device's shader constant blocks: a CPU copy per block that the draw path edits value by value, and a
// pooled uniform buffer refreshed before a draw only when the copy changed. A buffer the GPU may still
// read is replaced by a fresh one instead of being overwritten, so a draw never waits. Device thread only.
class ConstantBufferSetGLES
{
public:
    ConstantBufferSetGLES() = default;
    ~ConstantBufferSetGLES() { Clear(); }
    ConstantBufferSetGLES(const ConstantBufferSetGLES&) = delete;
    ConstantBufferSetGLES& operator=(const ConstantBufferSetGLES&) = delete;

    // Creates the block on first use of the id and size (from data, else zeroed); later calls with data
    // replace its contents.
    void SetBuffer(int32_t id, int32_t size, const void* data);
    // The block's index, or -1 when it was never set; a bind point >= 0 is remembered for Commit.
    int32_t BindBuffer(int32_t id, int32_t bindPoint, int32_t size);
    void ResetBindPoints();
    // Copies and marks the block dirty only when the bytes differ; a range outside the block is ignored.
    void SetValue(int32_t index, int32_t offset, const void* data, int32_t size);
    // Before a draw: uploads the dirty blocks and binds every block that has a bind point.
    void Commit();
    // After a draw: the bound blocks' buffers are in use by the GPU.
    void MarkBoundUsed();
    void Clear();

    size_t Count() const { return m_Keys.size(); }
    bool IsDirty(int32_t index) const { return m_Entries[size_t(index)].dirty; }
    const uint8_t* Data(int32_t index) const { return m_Entries[size_t(index)].copy.data(); }
    const DataBufferGLES* Buffer(int32_t index) const { return m_Entries[size_t(index)].buffer; }

private:
    struct Entry
    {
        dynamic_array<uint8_t> copy{kMemGfxDevice};
        DataBufferGLES* buffer = nullptr;
        int16_t bindPoint = -1;
        bool dirty = false;
    };
    static uint32_t KeyOf(int32_t id, int32_t size) { return (uint32_t(id) & 0xFFFFu) | (uint32_t(size) << 16); }
    int32_t Find(uint32_t key) const;

    std::vector<uint32_t> m_Keys;
    std::vector<Entry> m_Entries;
};
