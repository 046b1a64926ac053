#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/ValueTransfers.h"

// Values quantized to a fixed number of bits and packed least significant bit first into a byte
// stream, as compressed meshes and compressed curves store them. The stream's bytes come from outside:
// every unpacking checks them against the item count and bit size first and refuses short or
// malformed vectors without reading or writing anything.

// Floats over [m_Start, m_Start + m_Range] in m_BitSize bits each.
struct PackedFloatVector
{
    uint32_t m_NumItems = 0;
    float m_Range = 0;
    float m_Start = 0;
    uint8_t m_BitSize = 0;
    dynamic_array<uint8_t> m_Data;

    explicit PackedFloatVector(MemLabel label = kMemDefault) : m_Data(label) {}

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Range, "m_Range");
        transfer.Transfer(m_Start, "m_Start");
        TransferAlignedByteArray(transfer, m_Data, "m_Data", 0);
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

// Unsigned integers in m_BitSize bits each.
struct PackedIntVector
{
    uint32_t m_NumItems = 0;
    uint8_t m_BitSize = 0;
    dynamic_array<uint8_t> m_Data;

    explicit PackedIntVector(MemLabel label = kMemDefault) : m_Data(label) {}

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        TransferAlignedByteArray(transfer, m_Data, "m_Data", 0);
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

// Unit quaternions in 32 bits each: the index and sign of the largest component, then the other three.
struct PackedQuatVector
{
    uint32_t m_NumItems = 0;
    dynamic_array<uint8_t> m_Data;

    explicit PackedQuatVector(MemLabel label = kMemDefault) : m_Data(label) {}

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        TransferAlignedByteArray(transfer, m_Data, "m_Data", 0);
        transfer.Align();
    }
};

// The packing and unpacking of the three forms. Unpacking answers false, touching nothing, when the
// vector's data is shorter than its items need, its bit size is above 32, or the items asked for lie
// beyond its count.
class PackedBitVector
{
public:
    static constexpr int kMaxBitSize = 32;
    static constexpr int32_t kAllChunks = -1;

    // Packs chunkCount × itemsPerChunk floats, itemsPerChunk consecutive ones at the start of each
    // chunk, chunks chunkStride bytes apart. With adjust the bit size grows by log2 of the range.
    static void PackFloats(PackedFloatVector& vector, const float* source, uint32_t itemsPerChunk, size_t chunkStride,
                           uint32_t chunkCount, int bitSize, bool adjust);
    // Writes chunks of itemsPerChunk floats from the given item on; kAllChunks unpacks to the end.
    static bool UnpackFloats(const PackedFloatVector& vector, float* destination, uint32_t itemsPerChunk,
                             size_t chunkStride, uint32_t firstItem, int32_t chunkCount);

    static void PackInts(PackedIntVector& vector, const uint32_t* values, uint32_t count);
    static void PackInts16(PackedIntVector& vector, const uint16_t* values, uint32_t count);
    // Unpack all m_NumItems values.
    static bool UnpackInts(const PackedIntVector& vector, uint32_t* destination);
    static bool UnpackInts16(const PackedIntVector& vector, uint16_t* destination);

    static void PackQuaternions(PackedQuatVector& vector, const Quaternionf* values, uint32_t count);
    static bool UnpackQuaternions(const PackedQuatVector& vector, Quaternionf* destination);
    // Whether the data holds all m_NumItems quaternions, four bytes each.
    static bool HoldsQuaternions(const PackedQuatVector& vector);

    // Whether the data holds every item: (bitSize × count + 7) / 8 bytes at least, bitSize ≤ 32.
    static bool HoldsItems(const dynamic_array<uint8_t>& data, uint32_t count, uint32_t bitSize);
};
