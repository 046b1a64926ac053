#pragma once
#include <cstdint>

#include "Platform/PhysX/InputStream.h"
#include "Platform/PhysX/OutputStream.h"

// The bytes cooked meshes travel in between the physics engine and engine buffers: written by cooking,
// read by mesh creation. A stream made without a buffer owns one of its capacity and grows it as writes
// need; one made over the caller's buffer reads it, whole, and never frees it.
class MemoryStream final : public physx::PxOutputStream, public physx::PxInputStream
{
public:
    // With data, reads over its first size bytes; without, owns a buffer of size bytes to write into.
    MemoryStream(uint8_t* data, uint32_t size);
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    ~MemoryStream() override;

    // Grows by 4096 bytes for a write of at most that, else by twice the write, whenever the write does
    // not fit strictly within the capacity.
    uint32_t Write(const void* source, uint32_t count) override;
    // Reads up to the bytes there are: the caller's buffer, or what was written.
    uint32_t Read(void* destination, uint32_t count) override;

    const uint8_t* GetData() const { return m_Data; }
    uint32_t GetSize() const { return m_Size; }
    uint32_t GetCapacity() const { return m_Capacity; }

private:
    bool m_OwnsBuffer;
    uint32_t m_ReadPosition = 0;
    uint32_t m_Size = 0;
    uint32_t m_Capacity;
    uint8_t* m_Data;
};
