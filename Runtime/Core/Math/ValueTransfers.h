#pragma once
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Math/Vector2.h"

// The transfer routines of the small value types are templates over the transfer backends, which
// live in the serialization layer above the core. Each concept below lists exactly what those
// routines call on one backend kind; the real backends satisfy the same concepts.

// Option bit of a transfer: the converting read's stored data has the other byte order.
inline constexpr std::uint32_t kTransferOptionReadSwapped = 0x200;

// Conversion routine offered by a converting reader for a field stored with another type.
template <class SafeRead> using SafeReadConversion = void (*)(void* field, SafeRead& transfer);

// Converting read backend. `OpenField` answers 0 for an absent field, > 0 for a field stored with
// the expected type (read in place at `GetPosition()`), < 0 for another type, with `conversion`
// set to a routine that fills the field, or null. A field opened with a non-zero answer is closed.
template <class T>
concept SafeReadTransferLike = requires(T& transfer, const char* name, SafeReadConversion<T>& conversion, bool complex,
                                        int version, float& value, std::int64_t position)
{
    {
        transfer.OpenField(name, name, conversion, complex)
        } -> std::same_as<int>;
    transfer.CloseField();
    transfer.SetFieldVersion(version);
    {
        transfer.GetOptions()
        } -> std::convertible_to<std::uint32_t>;
    {
        transfer.GetPosition()
        } -> std::convertible_to<std::int64_t>;
    transfer.GetCachedReader().ReadFloatAt(value, position);
};

// Cached reader of the plain and byte-swapped read backends: a read position inside the current
// block, the block end, and a slow path for reads that cross the end of the block.
template <class T>
concept BlockCacheReaderLike = requires(T& reader, void* destination, std::size_t count, std::ptrdiff_t step)
{
    {
        reader.m_BlockEnd - reader.m_ReadPosition
        } -> std::convertible_to<std::ptrdiff_t>;
    {
        reader.m_ReadPosition
        } -> std::convertible_to<const void*>;
    reader.m_ReadPosition += step;
    reader.ReadSlow(destination, count);
};

// Cached writer of the binary write backend: a write position inside the current block, the block
// end, and a slow path that fills the block and continues in the next one.
template <class T>
concept BlockCacheWriterLike = requires(T& writer, const void* data, std::size_t count, std::ptrdiff_t step)
{
    {
        writer.m_BlockEnd - writer.m_WritePosition
        } -> std::convertible_to<std::ptrdiff_t>;
    {
        writer.m_WritePosition
        } -> std::convertible_to<void*>;
    writer.m_WritePosition += step;
    writer.WriteSlow(data, count);
};

// Type-tree builder: `OpenField` appends a node under the current one and makes it current; the
// cursor's current node exposes its meta-flag word and byte size for the caller to adjust.
template <class T>
concept TypeTreeTransferLike = requires(T& transfer, const char* name, void* field, std::uint32_t metaFlags,
                                        int version)
{
    transfer.OpenField(name, name, field, metaFlags);
    transfer.CloseField();
    transfer.SetFieldVersion(version);
    transfer.GetCursor().Node().m_MetaFlag |= metaFlags;
    transfer.GetCursor().Node().m_ByteSize = 4;
};

inline float ByteSwapFloat(float value)
{
    return std::bit_cast<float>(__builtin_bswap32(std::bit_cast<std::uint32_t>(value)));
}

template <TypeTreeTransferLike TransferFunction>
void TransferFloatTypeTree(TransferFunction& transfer, const char* name, float& value, std::uint32_t metaFlags)
{
    transfer.OpenField(name, "float", &value, metaFlags);
    transfer.GetCursor().Node().m_ByteSize = 4;
    transfer.CloseField();
}

template <BlockCacheReaderLike Reader> void ReadCachedFloat(Reader& reader, float& value)
{
    if (reader.m_BlockEnd - reader.m_ReadPosition >= static_cast<std::ptrdiff_t>(sizeof(float)))
    {
        std::memcpy(&value, reader.m_ReadPosition, sizeof(float));
        reader.m_ReadPosition += sizeof(float);
    }
    else
    {
        reader.ReadSlow(&value, sizeof(float));
    }
}

// Swapped as raw bits, before the bytes are ever held as a float.
template <BlockCacheReaderLike Reader> void ReadCachedFloatSwapped(Reader& reader, float& value)
{
    std::uint32_t bits;
    if (reader.m_BlockEnd - reader.m_ReadPosition >= static_cast<std::ptrdiff_t>(sizeof(bits)))
    {
        std::memcpy(&bits, reader.m_ReadPosition, sizeof(bits));
        reader.m_ReadPosition += sizeof(bits);
    }
    else
    {
        reader.ReadSlow(&bits, sizeof(bits));
    }
    bits = __builtin_bswap32(bits);
    std::memcpy(&value, &bits, sizeof(bits));
}

// Like the writer's single-byte path, the inline path never fills the block to its end: the slow
// path is the one that moves on to the next block.
template <BlockCacheWriterLike Writer> void WriteCachedFloat(Writer& writer, const float& value)
{
    if (writer.m_BlockEnd - writer.m_WritePosition > static_cast<std::ptrdiff_t>(sizeof(float)))
    {
        std::memcpy(writer.m_WritePosition, &value, sizeof(float));
        writer.m_WritePosition += sizeof(float);
    }
    else
    {
        writer.WriteSlow(&value, sizeof(float));
    }
}

// Converting read of one float component: absent keeps the value, the expected type is read in
// place, another type goes through the reader's conversion when it offers one.
template <SafeReadTransferLike SafeRead> void TransferSafeReadFloat(float& value, const char* name, SafeRead& transfer)
{
    SafeReadConversion<SafeRead> conversion = nullptr;
    const int found = transfer.OpenField(name, "float", conversion, false);
    if (found == 0)
        return;
    if (found > 0)
    {
        float stored;
        transfer.GetCachedReader().ReadFloatAt(stored, transfer.GetPosition());
        value = (transfer.GetOptions() & kTransferOptionReadSwapped) != 0 ? ByteSwapFloat(stored) : stored;
    }
    else if (conversion != nullptr)
    {
        conversion(&value, transfer);
    }
    transfer.CloseField();
}

// Unlike the other value types, a Vector2f opens its own field, so it takes the field's name.
template <SafeReadTransferLike SafeRead> void TransferSafeRead(Vector2f& value, const char* name, SafeRead& transfer)
{
    SafeReadConversion<SafeRead> conversion = nullptr;
    const int found = transfer.OpenField(name, "Vector2f", conversion, true);
    if (found == 0)
        return;
    if (found > 0)
    {
        TransferSafeReadFloat(value.x, "x", transfer);
        TransferSafeReadFloat(value.y, "y", transfer);
    }
    else if (conversion != nullptr)
    {
        conversion(&value, transfer);
    }
    transfer.CloseField();
}

// A byte array stored as "vector" of "UInt8" with the stream padded to 4 after its bytes: in a type tree
// the padding belongs to the array inside the field, in the binary forms it follows the bytes.
template <class TransferFunction, class ByteArray>
void TransferAlignedByteArray(TransferFunction& transfer, ByteArray& data, const char* name, std::uint32_t metaFlags)
{
    if constexpr (requires {
                      transfer.OpenArrayField(name, name, nullptr, metaFlags);
                      transfer.GetCursor();
                  })
    {
        transfer.OpenField(name, "vector", &data, metaFlags);
        transfer.OpenArrayField("Array", "Array", nullptr, 0);
        std::uint8_t element = 0;
        transfer.Transfer(element, "data");
        transfer.CloseArrayField();
        transfer.Align();
        transfer.CloseField();
    }
    else
    {
        transfer.Transfer(data, name, metaFlags);
        transfer.Align();
    }
}
