#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Threads/EngineMutex.h"

class BaseAllocator;
class StackAllocator;
template <class T> class TLSAllocator;
struct LowLevelAllocator;
template <class LLAlloc> class DynamicHeapAllocator;

// The memory manager: maps every label to the allocator that serves it. One per process, built in a
// static arena on first use so that static initialisers may allocate; before set-up and after
// shut-down every label goes to the fallback heap.
class AllocatorRegistry
{
public:
    static constexpr int kMaxAllocators = 16;

    AllocatorRegistry();

    void* Allocate(size_t size, int alignment, MemLabel label, uint32_t options, const char* file, int line);
    void* Reallocate(void* p, size_t size, int alignment, MemLabel label, uint32_t options, const char* file, int line);
    // For callers that cannot handle null (the throwing operator new, standard containers): a request
    // that cannot be served makes the out-of-memory report and ends the process.
    void* AllocateOrExit(size_t size, int alignment, MemLabel label, const char* file, int line);
    void Deallocate(void* p, MemLabel label);

    void ThreadInitialize(size_t tempSize);
    void ThreadCleanup();
    void FrameMaintenance(bool cleanup);

    BaseAllocator* GetAllocator(MemLabel label) const;
    BaseAllocator* FindAllocatorContaining(const void* p);

    BaseAllocator* GetFallbackAllocator() const;
    int GetAllocatorCount() const { return m_AllocatorCount; }
    BaseAllocator* GetRegisteredAllocator(int index) const { return m_Allocators[index]; }
    bool IsActive() const { return m_IsActive; }
    bool IsDebugAllocatorMode() const { return m_IsDebugAllocatorMode; }
    // Requests under labels 0 to 3 made while inactive and not yet freed.
    int GetPreSetupTempAllocations() const { return m_PreSetupTempAllocations.load(std::memory_order_relaxed); }
    // Every allocation and reallocation request ever served or refused, under any label; it only grows,
    // so two readings bracket the requests made between them.
    uint64_t GetTotalAllocationCount() const;
    // The part of those requests that went to a heap: all but the ones the per-thread temp stack and
    // the per-frame job block served by moving a pointer (their overflows are heap requests).
    uint64_t GetHeapAllocationCount() const;

    // Runs the out-of-memory report; public so that allocators and tests share one formatter.
    void OutOfMemory(size_t size, int alignment, MemLabel label, int line, const char* file);

private:
    void SetupAllocators();
    void RegisterAllocator(BaseAllocator* allocator);
    void FreeThroughOwner(void* p);
    // Serves a block that another allocator owns from the label's allocator, keeping its contents.
    void* MoveToLabel(void* p, BaseAllocator* owner, size_t size, int alignment, MemLabel label, uint32_t options,
                      const char* file, int line);

    int m_AllocatorCount = 0;
    bool m_IsInitialized = false;
    bool m_IsActive = false;
    bool m_IsDebugAllocatorMode = false;
    TLSAllocator<StackAllocator>* m_TempAllocator = nullptr;
    // The per-frame block behind kMemTempJobAlloc, unless the debug allocator serves that label.
    BaseAllocator* m_JobTempAllocator = nullptr;
    DynamicHeapAllocator<LowLevelAllocator>* m_FallbackAllocator = nullptr;
    std::atomic<int> m_PreSetupTempAllocations{0};
    BaseAllocator* m_Allocators[kMaxAllocators] = {};
    EngineMutex m_CustomLabelMutex;
    // A slot holds an allocator pointer or, while free, the number of the next free slot (1 to 512).
    uintptr_t m_CustomLabels[kCustomMemLabelCount];
    uintptr_t m_CustomLabelFreeHead = 0;
    BaseAllocator* m_LabelAllocators[kMemLabelCount];
};

AllocatorRegistry& AllocatorRegistryInstance();
