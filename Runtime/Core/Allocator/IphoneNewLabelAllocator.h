#pragma once
#include <cstddef>

#include "Runtime/Core/Allocator/AddressBitmap.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Threads/EngineMutex.h"

// Serves the global operator new and delete straight from the system heap. The C library cannot
// safely be asked about a pointer it did not hand out, so the allocator records the blocks it
// returned in an AddressBitmap and answers Contains and GetPtrSize from that record; a pointer it
// does not own never reaches free. Thread-safe: the system heap runs outside the mutex, the bitmap
// changes only under it. It keeps no statistics beyond the bitmap's nodes, counted as overhead.
class IphoneNewLabelAllocator : public BaseAllocator
{
public:
    // rangeCount: how many 4 GiB ranges of the address space the ownership record covers.
    explicit IphoneNewLabelAllocator(const char* name, int rangeCount = AddressBitmap::kRangeCount);

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) const override;
    // The system's block size, at least the requested size; 0 for a pointer it does not own.
    size_t GetPtrSize(const void* p) const override;

private:
    bool Track(void* p);

    AddressBitmap m_Bitmap;
    mutable EngineMutex m_Mutex;
};
