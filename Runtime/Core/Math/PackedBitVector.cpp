#include "Runtime/Core/Math/PackedBitVector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
uint64_t BytesForItems(uint64_t count, uint32_t bitSize)
{
    return (count * bitSize + 7) / 8;
}

uint32_t LowMask(uint32_t bitSize)
{
    return bitSize >= 32 ? 0xFFFFFFFFu : (1u << bitSize) - 1u;
}

// Appends values least significant bit first at a running bit position; the array is sized and zeroed
// beforehand.
class BitWriter
{
public:
    explicit BitWriter(uint8_t* data) : m_Data(data) {}

    void Write(uint32_t value, uint32_t bitSize)
    {
        uint64_t bits = value & LowMask(bitSize);
        uint32_t remaining = bitSize;
        while (remaining > 0)
        {
            const uint32_t shift = static_cast<uint32_t>(m_Position & 7);
            const uint32_t taken = std::min(remaining, 8 - shift);
            m_Data[m_Position >> 3] |= static_cast<uint8_t>((bits & ((1u << taken) - 1)) << shift);
            bits >>= taken;
            remaining -= taken;
            m_Position += taken;
        }
    }

private:
    uint8_t* m_Data;
    uint64_t m_Position = 0;
};

// Reads values least significant bit first; away from the end of the data one unaligned 64-bit load
// holds a whole value (at most 32 bits after a shift of at most 7).
class BitReader
{
public:
    BitReader(const dynamic_array<uint8_t>& data, uint64_t position)
        : m_Data(data.data()), m_Size(data.size()), m_Position(position)
    {
    }

    uint32_t Read(uint32_t bitSize)
    {
        const uint64_t byte = m_Position >> 3;
        const uint32_t shift = static_cast<uint32_t>(m_Position & 7);
        uint64_t value = 0;
        if constexpr (std::endian::native == std::endian::little)
        {
            if (byte + 8 <= m_Size)
            {
                std::memcpy(&value, m_Data + byte, 8);
                m_Position += bitSize;
                return static_cast<uint32_t>((value >> shift) & LowMask(bitSize));
            }
        }
        uint32_t done = 0;
        uint64_t position = m_Position;
        while (done < bitSize)
        {
            const uint32_t at = static_cast<uint32_t>(position & 7);
            const uint32_t taken = std::min(bitSize - done, 8 - at);
            value |= static_cast<uint64_t>((m_Data[position >> 3] >> at) & ((1u << taken) - 1)) << done;
            done += taken;
            position += taken;
        }
        m_Position = position;
        return static_cast<uint32_t>(value);
    }

private:
    const uint8_t* m_Data;
    uint64_t m_Size;
    uint64_t m_Position;
};

void ResizeZeroed(dynamic_array<uint8_t>& data, uint64_t size)
{
    data.resize_fill(static_cast<size_t>(size), 0, true);
}

template <class T> void PackIntValues(PackedIntVector& vector, const T* values, uint32_t count)
{
    uint32_t largest = 0;
    for (uint32_t i = 0; i < count; i++)
        largest = std::max<uint32_t>(largest, values[i]);
    const uint32_t bitSize = static_cast<uint32_t>(std::bit_width(largest));
    vector.m_NumItems = count;
    vector.m_BitSize = static_cast<uint8_t>(bitSize);
    ResizeZeroed(vector.m_Data, BytesForItems(count, bitSize));
    BitWriter writer(vector.m_Data.data());
    for (uint32_t i = 0; i < count; i++)
        writer.Write(values[i], bitSize);
}

template <class T> bool UnpackIntValues(const PackedIntVector& vector, T* destination)
{
    if (!PackedBitVector::HoldsItems(vector.m_Data, vector.m_NumItems, vector.m_BitSize))
        return false;
    BitReader reader(vector.m_Data, 0);
    for (uint32_t i = 0; i < vector.m_NumItems; i++)
        destination[i] = static_cast<T>(reader.Read(vector.m_BitSize));
    return true;
}

// Bits per stored quaternion component: 9 for the one right after the largest, 10 for the others.
uint32_t QuaternionComponentBits(int component, int largest)
{
    return component == ((largest + 1) & 3) ? 9 : 10;
}
} // namespace

bool PackedBitVector::HoldsItems(const dynamic_array<uint8_t>& data, uint32_t count, uint32_t bitSize)
{
    return bitSize <= kMaxBitSize && data.size() >= BytesForItems(count, bitSize);
}

void PackedBitVector::PackFloats(PackedFloatVector& vector, const float* source, uint32_t itemsPerChunk,
                                 size_t chunkStride, uint32_t chunkCount, int bitSize, bool adjust)
{
    float minimum = std::numeric_limits<float>::infinity();
    float maximum = -std::numeric_limits<float>::infinity();
    const uint8_t* chunk = reinterpret_cast<const uint8_t*>(source);
    for (uint32_t c = 0; c < chunkCount; c++, chunk += chunkStride)
    {
        const float* values = reinterpret_cast<const float*>(chunk);
        for (uint32_t i = 0; i < itemsPerChunk; i++)
        {
            if (values[i] < minimum)
                minimum = values[i];
            if (values[i] > maximum)
                maximum = values[i];
        }
    }

    const float range = maximum - minimum;
    int bits = bitSize;
    if (adjust && range > 0)
        bits = bitSize + static_cast<int>(std::ceil(std::log2(range)));
    // A range below 2^-bitSize would ask for fewer than no bits.
    bits = std::clamp(bits, 0, kMaxBitSize);
    if (minimum == maximum)
        bits = 0;

    const uint32_t count = itemsPerChunk * chunkCount;
    vector.m_Range = range;
    vector.m_Start = minimum;
    vector.m_NumItems = count;
    vector.m_BitSize = static_cast<uint8_t>(bits);
    ResizeZeroed(vector.m_Data, BytesForItems(count, static_cast<uint32_t>(bits)));
    if (bits == 0)
        return;

    const float scale = range > 0 ? 1.0f / range : 0.0f;
    const uint32_t mask = LowMask(static_cast<uint32_t>(bits));
    // Above 24 bits the step count rounds up in single precision; the top value would wrap to 0
    // without the clamp to the largest code.
    const float steps = static_cast<float>(mask);
    BitWriter writer(vector.m_Data.data());
    chunk = reinterpret_cast<const uint8_t*>(source);
    for (uint32_t c = 0; c < chunkCount; c++, chunk += chunkStride)
    {
        const float* values = reinterpret_cast<const float*>(chunk);
        for (uint32_t i = 0; i < itemsPerChunk; i++)
        {
            float r = (values[i] - vector.m_Start) * scale;
            if (std::isnan(r))
                r = 0;
            r = std::min(std::max(r, 0.0f), 1.0f);
            const float q = steps * r + 0.5f;
            const uint64_t code = static_cast<uint64_t>(q);
            writer.Write(static_cast<uint32_t>(std::min<uint64_t>(code, mask)), static_cast<uint32_t>(bits));
        }
    }
}

bool PackedBitVector::UnpackFloats(const PackedFloatVector& vector, float* destination, uint32_t itemsPerChunk,
                                   size_t chunkStride, uint32_t firstItem, int32_t chunkCount)
{
    const uint32_t bitSize = vector.m_BitSize;
    if (itemsPerChunk == 0 || !HoldsItems(vector.m_Data, vector.m_NumItems, bitSize))
        return false;
    const uint64_t chunks =
        chunkCount == kAllChunks ? vector.m_NumItems / itemsPerChunk : static_cast<uint64_t>(std::max(chunkCount, 0));
    if (static_cast<uint64_t>(firstItem) + chunks * itemsPerChunk > vector.m_NumItems)
        return false;

    double step = vector.m_Range;
    if (bitSize != 0)
        step = static_cast<double>(vector.m_Range) / static_cast<double>(LowMask(bitSize));
    BitReader reader(vector.m_Data, static_cast<uint64_t>(firstItem) * bitSize);
    uint8_t* chunk = reinterpret_cast<uint8_t*>(destination);
    for (uint64_t c = 0; c < chunks; c++, chunk += chunkStride)
    {
        float* values = reinterpret_cast<float*>(chunk);
        for (uint32_t i = 0; i < itemsPerChunk; i++)
            values[i] = static_cast<float>(vector.m_Start + step * reader.Read(bitSize));
    }
    return true;
}

void PackedBitVector::PackInts(PackedIntVector& vector, const uint32_t* values, uint32_t count)
{
    PackIntValues(vector, values, count);
}

void PackedBitVector::PackInts16(PackedIntVector& vector, const uint16_t* values, uint32_t count)
{
    PackIntValues(vector, values, count);
}

bool PackedBitVector::UnpackInts(const PackedIntVector& vector, uint32_t* destination)
{
    return UnpackIntValues(vector, destination);
}

bool PackedBitVector::UnpackInts16(const PackedIntVector& vector, uint16_t* destination)
{
    return UnpackIntValues(vector, destination);
}

void PackedBitVector::PackQuaternions(PackedQuatVector& vector, const Quaternionf* values, uint32_t count)
{
    vector.m_NumItems = count;
    ResizeZeroed(vector.m_Data, uint64_t{4} * count);
    BitWriter writer(vector.m_Data.data());
    for (uint32_t i = 0; i < count; i++)
    {
        const float components[4] = {values[i].x, values[i].y, values[i].z, values[i].w};
        int largest = 0;
        for (int k = 1; k < 4; k++)
        {
            if (std::fabs(components[k]) > std::fabs(components[largest]))
                largest = k;
        }
        writer.Write(static_cast<uint32_t>(largest) | (components[largest] < 0 ? 4u : 0u), 3);
        for (int k = 0; k < 4; k++)
        {
            if (k == largest)
                continue;
            const uint32_t bits = QuaternionComponentBits(k, largest);
            const float t = std::min(std::max((components[k] + 1.0f) * 0.5f, 0.0f), 1.0f);
            writer.Write(static_cast<uint32_t>(t * static_cast<float>(LowMask(bits))), bits);
        }
    }
}

bool PackedBitVector::HoldsQuaternions(const PackedQuatVector& vector)
{
    return vector.m_Data.size() >= uint64_t{4} * vector.m_NumItems;
}

bool PackedBitVector::UnpackQuaternions(const PackedQuatVector& vector, Quaternionf* destination)
{
    if (!HoldsQuaternions(vector))
        return false;
    BitReader reader(vector.m_Data, 0);
    for (uint32_t i = 0; i < vector.m_NumItems; i++)
    {
        const uint32_t code = reader.Read(3);
        const int largest = static_cast<int>(code & 3);
        float components[4];
        float sum = 0;
        for (int k = 0; k < 4; k++)
        {
            if (k == largest)
                continue;
            const uint32_t bits = QuaternionComponentBits(k, largest);
            components[k] = static_cast<float>(reader.Read(bits) / (LowMask(bits) * 0.5) - 1.0);
            sum += components[k] * components[k];
        }
        // Malformed data may square to more than 1: the largest component is then 0, never NaN.
        const float square = 1.0f - sum;
        components[largest] = square > 0 ? std::sqrt(square) : 0.0f;
        if ((code & 4) != 0)
            components[largest] = -components[largest];
        destination[i] = Quaternionf(components[0], components[1], components[2], components[3]);
    }
    return true;
}
