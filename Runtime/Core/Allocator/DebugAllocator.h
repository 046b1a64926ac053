#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/AddressBitmap.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Threads/EngineMutex.h"

// Gives every block its own mapping that ends right before a guard page, so that an overrun faults
// at once. Mappings are requested at an ever-growing address hint, so a freed block's pages are not
// handed out again soon and a stale access faults too. A diagnostic mode: at least two pages and a
// system call per allocation and per free. Thread-safe: ranges are reserved with an atomic add,
// statistics and the record of live blocks are kept under the mutex.
class DebugAllocator : public BaseAllocator
{
public:
    enum GuardMode
    {
        kGuardAccessible = 0,
        kGuardReadOnly = 1,
        kGuardNoAccess = 2,
    };

    explicit DebugAllocator(const char* name);

    // Applies to blocks allocated afterwards.
    void SetGuardMode(int mode) { m_GuardMode = mode; }

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) const override;
    size_t GetPtrSize(const void* p) const override;

protected:
    // Maps readable and writable pages, near the hint if the system can; null when it cannot.
    virtual void* MapPages(void* hint, size_t size);

private:
    void* MapBlock(size_t total);

    size_t m_PageSize;
    size_t m_Granularity;
    int m_GuardMode = kGuardNoAccess;
    mutable EngineMutex m_Mutex;
    std::atomic<uintptr_t> m_NextAddressHint{0};
    // Which addresses it handed out: reading a marker before a foreign pointer may fault.
    AddressBitmap m_Blocks;
};
