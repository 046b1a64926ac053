#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "Runtime/Animation/Kinetra/ClipMuscleConstant.h"

namespace kinetra
{
// The clip's size field and then its constant. A clip without a constant gets one built with the
// defaults (a writer writes that), in one block of the stored size when the size is right; the
// type tree and the remapping use a temporary. The owner sets its allocator as the transfer's blob
// allocator first.
template <class TransferFunction>
void TransferClipMuscleConstant(ClipMuscleConstant*& blob, const char* name, const char* sizeName, uint32_t& size,
                                TransferFunction& transfer)
{
    transfer.Transfer(size, sizeName);
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        return;
    else if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
    {
        ClipMuscleConstant layout;
        transfer.Transfer(layout, name);
    }
    else
    {
        if (blob == nullptr)
        {
            if (memory::ChainedAllocator* allocator = transfer.GetBlobAllocator())
            {
                // A stored size the remaining bytes could never fill is not reserved: it comes from
                // outside. Arrays take no more memory than their stored bytes; the records a little more.
                constexpr size_t kRecordsSize =
                    sizeof(ClipMuscleConstant) + sizeof(Clip) + sizeof(ValueArrayConstant) + 64;
                size_t remaining = SIZE_MAX;
                if constexpr (kIsBlobBinaryRead<TransferFunction>)
                    remaining = transfer.GetCachedReader().BytesAfter(transfer.GetCachedReader().GetPosition());
                else if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
                    remaining = transfer.GetCachedReader().BytesAfter(size_t(transfer.GetPosition()));
                if (size <= remaining || size - remaining <= kRecordsSize)
                    allocator->Reserve(size);
                if (void* memory = allocator->Allocate(sizeof(ClipMuscleConstant), 16))
                    blob = new (memory) ClipMuscleConstant();
            }
        }
        // Without memory the stored constant is still consumed, into nothing that stays.
        ClipMuscleConstant temporary;
        transfer.Transfer(blob != nullptr ? *blob : temporary, name);
    }
}
} // namespace kinetra
