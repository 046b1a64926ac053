#pragma once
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
