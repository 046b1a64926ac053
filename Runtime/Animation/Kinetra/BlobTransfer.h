#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "Runtime/Animation/Kinetra/ChainedAllocator.h"
#include "Runtime/Animation/Kinetra/OffsetPtr.h"
#include "Runtime/Transfer/TransferFunctions.h"

// The stored forms of a blob's links, for records read in place: a blob array is a "vector" (count,
// then the elements), a fixed-capacity array a "staticvector" written at its full capacity, and an
// offset pointer an "OffsetPtr" node whose child "data" is the target, stored inline. Readers build
// what they read in the transfer's blob allocator; a stored count is refused beyond the bytes that
// remain before anything is allocated for it.
namespace kinetra
{
template <class TransferFunction>
inline constexpr bool kIsBlobBinaryRead =
    std::is_same_v<TransferFunction, ReadTransfer> || std::is_same_v<TransferFunction, ReadSwappedTransfer>;

// count fresh elements from the transfer's blob allocator, each as a new element holds it; null for
// none or when the memory cannot be had.
template <class T> T* AllocateBlobElements(TransferCommon& transfer, size_t count)
{
    memory::ChainedAllocator* allocator = transfer.GetBlobAllocator();
    if (count == 0 || allocator == nullptr)
        return nullptr;
    void* memory = allocator->Allocate(count * sizeof(T), std::max<size_t>(alignof(T), 4));
    if (memory == nullptr)
        return nullptr;
    T* elements = static_cast<T*>(memory);
    for (size_t i = 0; i < count; ++i)
        new (elements + i) T();
    return elements;
}

template <class T, class TransferFunction>
void TransferBlobArray(TransferFunction& transfer, BlobArray<T>& array, const char* name)
{
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
    {
        transfer.OpenField(name, "vector", &array, kNoMetaFlags);
        transfer.OpenArrayField("Array", "Array", nullptr, kNoMetaFlags);
        T element{};
        transfer.Transfer(element, "data");
        transfer.CloseArrayField();
        transfer.CloseField();
    }
    else if constexpr (std::is_same_v<TransferFunction, WriteTransfer>)
    {
        int32_t count = static_cast<int32_t>(array.size());
        transfer.Transfer(count, "size");
        for (T& element : array)
            transfer.Transfer(element, "data");
    }
    else if constexpr (kIsBlobBinaryRead<TransferFunction>)
    {
        int32_t count = 0;
        transfer.Transfer(count, "size");
        BlockCacheReader& reader = transfer.GetCachedReader();
        if (!reader.CheckStoredCount(count, MinimumStoredElementSize<T>(), reader.GetPosition()))
            count = 0;
        array.Assign(AllocateBlobElements<T>(transfer, static_cast<size_t>(count)), static_cast<uint32_t>(count));
        for (T& element : array)
            transfer.Transfer(element, "data");
        // Without memory for them the elements are still stepped over.
        for (int32_t i = static_cast<int32_t>(array.size()); i < count; ++i)
        {
            T skipped{};
            transfer.Transfer(skipped, "data");
        }
    }
    else if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        SafeReadTransfer::ConversionFunction conversion = nullptr;
        if (transfer.OpenField(name, "vector", conversion, true) == 0)
            return;
        int32_t count = 0;
        if (transfer.OpenArrayField("Array", "Array", count))
        {
            array.Assign(AllocateBlobElements<T>(transfer, static_cast<size_t>(std::max(count, 0))),
                         static_cast<uint32_t>(std::max(count, 0)));
            for (T& element : array)
                transfer.Transfer(element, "data");
            transfer.CloseArrayField();
        }
        transfer.CloseField();
    }
}

// Reads at most the capacity; stored elements beyond it are stepped over, and a writer always writes
// the full capacity.
template <class T, size_t N, class TransferFunction>
void TransferStaticArray(TransferFunction& transfer, T (&array)[N], const char* name, uint32_t metaFlags = kNoMetaFlags)
{
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
    {
        transfer.OpenField(name, "staticvector", &array, kNoMetaFlags);
        transfer.OpenArrayField("Array", "Array", nullptr, kNoMetaFlags);
        T element{};
        transfer.Transfer(element, "data", metaFlags);
        transfer.CloseArrayField();
        transfer.CloseField();
    }
    else if constexpr (std::is_same_v<TransferFunction, WriteTransfer>)
    {
        int32_t count = static_cast<int32_t>(N);
        transfer.Transfer(count, "size");
        for (T& element : array)
            transfer.Transfer(element, "data", metaFlags);
    }
    else if constexpr (kIsBlobBinaryRead<TransferFunction>)
    {
        int32_t count = 0;
        transfer.Transfer(count, "size");
        BlockCacheReader& reader = transfer.GetCachedReader();
        if (!reader.CheckStoredCount(count, MinimumStoredElementSize<T>(), reader.GetPosition()))
            count = 0;
        const size_t kept = std::min(static_cast<size_t>(count), N);
        if constexpr (std::is_same_v<TransferFunction, ReadTransfer> && std::is_arithmetic_v<T> && sizeof(T) == 4)
            transfer.ReadRaw(array, kept * sizeof(T));
        else
            for (size_t i = 0; i < kept; ++i)
                transfer.Transfer(array[i], "data", metaFlags);
        for (size_t i = kept; i < static_cast<size_t>(count); ++i)
        {
            T skipped{};
            transfer.Transfer(skipped, "data", metaFlags);
        }
    }
    else if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        SafeReadTransfer::ConversionFunction conversion = nullptr;
        if (transfer.OpenField(name, "staticvector", conversion, true) == 0)
            return;
        int32_t count = 0;
        if (transfer.OpenArrayField("Array", "Array", count))
        {
            const size_t kept = std::min(static_cast<size_t>(std::max(count, 0)), N);
            for (size_t i = 0; i < kept; ++i)
                transfer.Transfer(array[i], "data", metaFlags);
            transfer.CloseArrayField();
        }
        transfer.CloseField();
    }
}

// A record that has no target yet gets a fresh one from the blob allocator (a zeroed temporary where
// no memory can be had, so the stream is still consumed in order).
template <class T, class TransferFunction>
void TransferOffsetPtr(TransferFunction& transfer, OffsetPtr<T>& pointer, const char* name)
{
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
    {
        transfer.OpenField(name, "OffsetPtr", &pointer, kNoMetaFlags);
        T target{};
        transfer.Transfer(target, "data");
        transfer.CloseField();
    }
    else if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        if (pointer.IsNull())
            pointer.Set(AllocateBlobElements<T>(transfer, 1));
        T temporary{};
        T& target = pointer.IsNull() ? temporary : *pointer;
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            SafeReadTransfer::ConversionFunction conversion = nullptr;
            if (transfer.OpenField(name, "OffsetPtr", conversion, true) == 0)
                return;
            transfer.Transfer(target, "data");
            transfer.CloseField();
        }
        else
        {
            transfer.Transfer(target, "data");
        }
    }
}
} // namespace kinetra
