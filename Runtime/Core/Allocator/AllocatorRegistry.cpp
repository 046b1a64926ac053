#include "Runtime/Core/Allocator/AllocatorRegistry.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/DebugAllocator.h"
#include "Runtime/Core/Allocator/DynamicHeapAllocator.h"
#include "Runtime/Core/Allocator/IphoneNewLabelAllocator.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Core/Allocator/TLSAllocator.h"
#include "Runtime/Core/Allocator/TessalyDefaultAllocator.h"
#include "Runtime/Core/Allocator/ThreadsafeLinearAllocator.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/Core/Threads/MainThread.h"

namespace allocatorregistrydetail
{
using FallbackAllocator = DynamicHeapAllocator<LowLevelAllocator>;
using DefaultAllocator = TessalyDefaultAllocator<LowLevelAllocator>;
using TempAllocator = TLSAllocator<StackAllocator>;

constexpr size_t Slot(size_t size)
{
    return (size + 63) & ~size_t(63);
}

// Exactly the fixed set that set-up builds: the registry with its fallback heap, then either the
// regular allocators or the debug allocator, then the per-thread temp allocator.
constexpr size_t kRegularSet = 4 * Slot(sizeof(DefaultAllocator)) + Slot(sizeof(ThreadsafeLinearAllocator)) +
                               Slot(sizeof(IphoneNewLabelAllocator));
constexpr size_t kArenaSize = Slot(sizeof(AllocatorRegistry)) + Slot(sizeof(FallbackAllocator)) +
                              std::max(kRegularSet, Slot(sizeof(DebugAllocator))) + Slot(sizeof(TempAllocator));

alignas(64) unsigned char s_Arena[kArenaSize];
size_t s_ArenaUsed = 0;
AllocatorRegistry* s_Registry = nullptr;

template <class T, class... Args> T* Carve(Args&&... args)
{
    if (s_ArenaUsed + Slot(sizeof(T)) > kArenaSize)
        __builtin_trap();
    void* place = s_Arena + s_ArenaUsed;
    s_ArenaUsed += Slot(sizeof(T));
    return new (place) T(static_cast<Args&&>(args)...);
}

bool IsTempLabel(MemLabel label)
{
    return label >= kMemTempLabels && label <= kMemTempOverflow;
}

// The largest size that still leaves room for alignment and headers without wrapping around.
bool RequestOverflows(size_t size, int alignment)
{
    return size > SIZE_MAX - static_cast<size_t>(alignment) - 65536;
}

int NormalizeAlignment(int alignment)
{
    return ((std::max(alignment, 1) - 1) | 15) + 1;
}

void ReportOverflow(uint32_t options)
{
    const bool quiet = (options & kAllocateOptionReturnNullOnFailure) != 0;
    ReportMessage("Overflow in memory allocator.", 0, __FILE__, __LINE__,
                  quiet ? kLogScriptingWarning : (kLogError | kLogFatal), 0);
}

void ReportUnknownPointer(const void* p)
{
    char text[128];
    std::snprintf(text, sizeof(text), "Attempt to free a pointer that no allocator owns: %p", p);
    ReportMessage(text, 0, __FILE__, __LINE__, kLogError, 0);
}

constexpr uint32_t kOutOfMemoryMode = 0x8011;

// Every request is counted in a cell of its own thread, so that counting shares no cache line
// between threads. A cell outlives its thread and passes to a later one, which counts on from its
// value: the sum only grows. Threads beyond the cells count in one shared word.
struct alignas(64) RequestCountCell
{
    std::atomic<uint64_t> value{0};
    std::atomic<uint64_t> heap{0};
    std::atomic<bool> taken{false};
};
constexpr int kRequestCountCells = 256;
RequestCountCell s_RequestCountCells[kRequestCountCells];
std::atomic<uint64_t> s_SharedRequestCount{0};
std::atomic<uint64_t> s_SharedHeapRequestCount{0};
thread_local RequestCountCell* t_RequestCountCell = nullptr;
thread_local bool t_RequestCountCellReleased = false;

struct RequestCountCellRelease
{
    bool armed = false;
    ~RequestCountCellRelease()
    {
        t_RequestCountCellReleased = true;
        if (t_RequestCountCell != nullptr)
            t_RequestCountCell->taken.store(false, std::memory_order_release);
        t_RequestCountCell = nullptr;
    }
};
thread_local RequestCountCellRelease t_RequestCountCellRelease;

RequestCountCell* TakeRequestCountCell()
{
    if (t_RequestCountCellReleased)
        return nullptr;
    for (RequestCountCell& cell : s_RequestCountCells)
    {
        bool taken = false;
        if (!cell.taken.load(std::memory_order_relaxed) &&
            cell.taken.compare_exchange_strong(taken, true, std::memory_order_acquire))
        {
            t_RequestCountCellRelease.armed = true;
            t_RequestCountCell = &cell;
            return &cell;
        }
    }
    return nullptr;
}

void CountRequest(std::atomic<uint64_t> RequestCountCell::*counter, std::atomic<uint64_t>& shared)
{
    RequestCountCell* cell = t_RequestCountCell;
    if (cell == nullptr && (cell = TakeRequestCountCell()) == nullptr)
    {
        shared.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    std::atomic<uint64_t>& value = cell->*counter;
    value.store(value.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

void CountRequest()
{
    CountRequest(&RequestCountCell::value, s_SharedRequestCount);
}

void CountHeapRequest()
{
    CountRequest(&RequestCountCell::heap, s_SharedHeapRequestCount);
}

uint64_t SumCounts(const std::atomic<uint64_t> RequestCountCell::*counter, const std::atomic<uint64_t>& shared)
{
    uint64_t total = shared.load(std::memory_order_relaxed);
    for (const RequestCountCell& cell : s_RequestCountCells)
        total += (cell.*counter).load(std::memory_order_relaxed);
    return total;
}
} // namespace allocatorregistrydetail

namespace detail = allocatorregistrydetail;

AllocatorRegistry& AllocatorRegistryInstance()
{
    if (detail::s_Registry == nullptr)
        detail::s_Registry = detail::Carve<AllocatorRegistry>();
    return *detail::s_Registry;
}

AllocatorRegistry::AllocatorRegistry()
{
    m_FallbackAllocator = detail::Carve<detail::FallbackAllocator>(1024 * 1024, 0, true, "ALLOC_FALLBACK", true);
    for (int i = 0; i < kCustomMemLabelCount; i++)
        m_CustomLabels[i] = static_cast<uintptr_t>(i + 1);
    for (BaseAllocator*& allocator : m_LabelAllocators)
        allocator = m_FallbackAllocator;
}

uint64_t AllocatorRegistry::GetTotalAllocationCount() const
{
    return detail::SumCounts(&detail::RequestCountCell::value, detail::s_SharedRequestCount);
}

uint64_t AllocatorRegistry::GetHeapAllocationCount() const
{
    return detail::SumCounts(&detail::RequestCountCell::heap, detail::s_SharedHeapRequestCount);
}

BaseAllocator* AllocatorRegistry::GetFallbackAllocator() const
{
    return m_FallbackAllocator;
}

BaseAllocator* AllocatorRegistry::GetAllocator(MemLabel label) const
{
    if (label >= 0 && label < kMemLabelCount)
        return m_LabelAllocators[label];
    if (label >= kFirstCustomMemLabel && label < kFirstCustomMemLabel + kCustomMemLabelCount)
    {
        const uintptr_t slot = m_CustomLabels[label - kFirstCustomMemLabel];
        return slot > static_cast<uintptr_t>(kCustomMemLabelCount) ? reinterpret_cast<BaseAllocator*>(slot) : nullptr;
    }
    return nullptr;
}

void AllocatorRegistry::RegisterAllocator(BaseAllocator* allocator)
{
    if (m_AllocatorCount >= kMaxAllocators)
        __builtin_trap();
    m_Allocators[m_AllocatorCount++] = allocator;
}

void* AllocatorRegistry::Allocate(size_t size, int alignment, MemLabel label, uint32_t options, const char* file,
                                  int line)
{
    if (size == 0)
        size = 1;
    alignment = detail::NormalizeAlignment(alignment);
    if (detail::RequestOverflows(size, alignment))
    {
        detail::ReportOverflow(options);
        return nullptr;
    }
    detail::CountRequest();

    if (!m_IsActive)
    {
        detail::CountHeapRequest();
        if (detail::IsTempLabel(label))
            m_PreSetupTempAllocations.fetch_add(1, std::memory_order_relaxed);
        return m_FallbackAllocator->Allocate(size, alignment);
    }

    if (label == kMemTempAlloc)
    {
        if (void* p = m_TempAllocator->Allocate(size, alignment))
            return p;
        label = kMemTempOverflow;
    }

    BaseAllocator* allocator = GetAllocator(label);
    if (allocator != m_JobTempAllocator)
        detail::CountHeapRequest();
    void* p = allocator != nullptr ? allocator->Allocate(size, alignment) : nullptr;
    if (p == nullptr && (options & kAllocateOptionReturnNullOnFailure) == 0)
        OutOfMemory(size, alignment, label, line, file);
    return p;
}

void* AllocatorRegistry::AllocateOrExit(size_t size, int alignment, MemLabel label, const char* file, int line)
{
    // The report's own log listeners may allocate; one that fails too must not report again.
    thread_local bool s_Reporting = false;
    if (void* p = Allocate(size, alignment, label, kAllocateOptionReturnNullOnFailure, file, line))
        return p;
    if (!s_Reporting)
    {
        s_Reporting = true;
        OutOfMemory(std::max<size_t>(size, 1), detail::NormalizeAlignment(alignment), label, line, file);
    }
    std::fprintf(stderr, "Out of memory: %zu bytes under label %s cannot be allocated; quitting.\n", size,
                 GetMemLabelName(label));
    std::abort();
}

void AllocatorRegistry::Deallocate(void* p, MemLabel label)
{
    if (p == nullptr)
        return;

    if (!m_IsActive)
    {
        if (detail::IsTempLabel(label))
            m_PreSetupTempAllocations.fetch_sub(1, std::memory_order_relaxed);
        FreeThroughOwner(p);
        return;
    }

    if (label == kMemTempAlloc)
    {
        if (m_TempAllocator->TryDeallocate(p))
            return;
        label = kMemTempOverflow;
    }

    if (detail::IsTempLabel(label))
    {
        GetAllocator(label)->Deallocate(p);
        return;
    }

    BaseAllocator* allocator = GetAllocator(label);
    if (allocator == nullptr || !allocator->TryDeallocate(p))
        FreeThroughOwner(p);
}

void AllocatorRegistry::FreeThroughOwner(void* p)
{
    if (BaseAllocator* owner = FindAllocatorContaining(p))
    {
        owner->Deallocate(p);
        return;
    }
    // Handing a pointer we never served to free() would corrupt the C heap; say so instead.
    if (m_IsActive)
        detail::ReportUnknownPointer(p);
}

BaseAllocator* AllocatorRegistry::FindAllocatorContaining(const void* p)
{
    for (int i = 0; i < m_AllocatorCount; i++)
    {
        BaseAllocator* allocator = m_Allocators[i];
        if (allocator->IsAvailable() && allocator->Contains(p))
            return allocator;
    }
    if (m_FallbackAllocator->Contains(p))
        return m_FallbackAllocator;
    {
        ScopedMutexLock lock(m_CustomLabelMutex);
        for (uintptr_t slot : m_CustomLabels)
        {
            if (slot <= static_cast<uintptr_t>(kCustomMemLabelCount))
                continue;
            BaseAllocator* allocator = reinterpret_cast<BaseAllocator*>(slot);
            if (allocator->Contains(p))
                return allocator;
        }
    }
    if (m_TempAllocator != nullptr && m_TempAllocator->Contains(p))
        return m_TempAllocator;
    return nullptr;
}

void* AllocatorRegistry::MoveToLabel(void* p, BaseAllocator* owner, size_t size, int alignment, MemLabel label,
                                     uint32_t options, const char* file, int line)
{
    void* moved = Allocate(size, alignment, label, options, file, line);
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, p, std::min(owner->GetPtrSize(p), size));
    owner->Deallocate(p);
    return moved;
}

void* AllocatorRegistry::Reallocate(void* p, size_t size, int alignment, MemLabel label, uint32_t options,
                                    const char* file, int line)
{
    if (p == nullptr)
        return Allocate(size, alignment, label, options, file, line);
    if (size == 0)
    {
        Deallocate(p, label);
        return nullptr;
    }
    alignment = detail::NormalizeAlignment(alignment);
    if (detail::RequestOverflows(size, alignment))
    {
        detail::ReportOverflow(options);
        return nullptr;
    }
    detail::CountRequest();

    if (!m_IsActive)
    {
        detail::CountHeapRequest();
        return m_FallbackAllocator->Reallocate(p, size, alignment);
    }

    if (detail::IsTempLabel(label))
    {
        BaseAllocator* allocator = label == kMemTempAlloc ? m_TempAllocator : GetAllocator(label);
        if (allocator != m_TempAllocator && allocator != m_JobTempAllocator)
            detail::CountHeapRequest();
        if (void* resized = allocator->Reallocate(p, size, alignment))
            return resized;
        if (label != kMemTempOverflow)
        {
            // The block still belongs to the allocator that refused; TempOverflow may only take it over
            // by moving it, never by resizing memory it does not own.
            BaseAllocator* overflow = GetAllocator(kMemTempOverflow);
            if (overflow->Contains(p))
            {
                detail::CountHeapRequest();
                if (void* resized = overflow->Reallocate(p, size, alignment))
                    return resized;
            }
            else if (BaseAllocator* owner = FindAllocatorContaining(p))
            {
                if (void* moved = MoveToLabel(p, owner, size, alignment, kMemTempOverflow,
                                              options | kAllocateOptionReturnNullOnFailure, file, line))
                    return moved;
            }
        }
        if ((options & kAllocateOptionReturnNullOnFailure) == 0)
            OutOfMemory(size, alignment, kMemTempOverflow, line, file);
        return nullptr;
    }

    detail::CountHeapRequest();
    BaseAllocator* allocator = GetAllocator(label);
    if (allocator != nullptr && allocator->Contains(p))
    {
        void* resized = allocator->Reallocate(p, size, alignment);
        if (resized == nullptr && (options & kAllocateOptionReturnNullOnFailure) == 0)
            OutOfMemory(size, alignment, label, line, file);
        return resized;
    }

    BaseAllocator* owner = FindAllocatorContaining(p);
    if (owner == nullptr)
    {
        detail::ReportUnknownPointer(p);
        return nullptr;
    }
    return MoveToLabel(p, owner, size, alignment, label, options, file, line);
}

void AllocatorRegistry::SetupAllocators()
{
    if (CommandLineHasOption("debugallocator"))
    {
        const EngineString value = CommandLineFirstOptionValue("debugallocator");
        const int guardMode = value.empty() ? 2 : value[0] == '0' ? 0 : value[0] == '1' ? 1 : 2;
        DebugAllocator* debugAllocator = detail::Carve<DebugAllocator>("ALLOC_DEBUG");
        debugAllocator->SetGuardMode(guardMode);
        RegisterAllocator(debugAllocator);
        for (BaseAllocator*& allocator : m_LabelAllocators)
            allocator = debugAllocator;
        m_IsDebugAllocatorMode = true;
    }
    else if (!m_IsDebugAllocatorMode)
    {
        BaseAllocator* defaultAllocator =
            detail::Carve<detail::DefaultAllocator>("ALLOC_DEFAULT", AddressBitmap::kRangeCount, true);
        RegisterAllocator(defaultAllocator);
        for (BaseAllocator*& allocator : m_LabelAllocators)
            allocator = defaultAllocator;

        BaseAllocator* jobTemp = detail::Carve<ThreadsafeLinearAllocator>(256 * 1024, 64, "ALLOC_TEMP_JOB");
        RegisterAllocator(jobTemp);
        m_LabelAllocators[kMemTempJobAlloc] = jobTemp;
        m_JobTempAllocator = jobTemp;

        BaseAllocator* newDelete =
            detail::Carve<IphoneNewLabelAllocator>("IOS new_delete", AddressBitmap::kRangeCount, true);
        RegisterAllocator(newDelete);
        m_LabelAllocators[kMemNewDelete] = newDelete;

        BaseAllocator* gameObject =
            detail::Carve<detail::DefaultAllocator>("ALLOC_GAMEOBJECT", AddressBitmap::kRangeCount, true);
        RegisterAllocator(gameObject);
        m_LabelAllocators[kMemBaseObject] = gameObject;

        BaseAllocator* gfx = detail::Carve<detail::DefaultAllocator>("ALLOC_GFX", AddressBitmap::kRangeCount, true);
        RegisterAllocator(gfx);
        for (MemLabel label : {kMemDynamicGeometry, kMemVertexData, kMemImmediateGeometry, kMemGeometry,
                               kMemBatchedGeometry, kMemTexture})
            m_LabelAllocators[label] = gfx;

        BaseAllocator* profiler =
            detail::Carve<detail::DefaultAllocator>("ALLOC_PROFILER", AddressBitmap::kRangeCount, true);
        RegisterAllocator(profiler);
        for (MemLabel label : {kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString})
            m_LabelAllocators[label] = profiler;
    }

    m_TempAllocator = detail::Carve<detail::TempAllocator>("ALLOC_TEMP_THREAD");
    m_LabelAllocators[kMemTempAlloc] = m_TempAllocator;
    RegisterAllocator(m_TempAllocator);
    m_IsInitialized = true;
    m_IsActive = true;
}

void AllocatorRegistry::ThreadInitialize(size_t tempSize)
{
    const bool isMainThread = CurrentThreadIsMainThread();
    if (isMainThread && !m_IsInitialized)
        SetupAllocators();
    // No stack allocators in debug mode, before set-up, or after shut-down: label 1 then acts as label 3.
    if (m_IsDebugAllocatorMode || !m_IsActive || m_TempAllocator->IsAvailable())
        return;

    void* place = Allocate(sizeof(StackAllocator), 16, kMemManager, kAllocateOptionNone, __FILE__, __LINE__);
    if (place == nullptr)
        return;
    StackAllocator* stack =
        new (place) StackAllocator(tempSize, isMainThread ? kMemTempJobAlloc : kMemTempOverflow, "ALLOC_TEMP_THREAD");
    m_TempAllocator->ThreadInitialize(stack);
}

void AllocatorRegistry::ThreadCleanup()
{
    for (int i = 0; i < m_AllocatorCount; i++)
        m_Allocators[i]->ThreadCleanup();
    if (!CurrentThreadIsMainThread() || !m_IsActive)
        return;

    m_TempAllocator = nullptr;
    m_IsActive = false;
    for (int i = m_AllocatorCount - 1; i >= 0; i--)
        m_Allocators[i]->~BaseAllocator();
    m_AllocatorCount = 0;
    for (BaseAllocator*& allocator : m_LabelAllocators)
        allocator = m_FallbackAllocator;
}

void AllocatorRegistry::FrameMaintenance(bool cleanup)
{
    for (int i = 0; i < m_AllocatorCount; i++)
        m_Allocators[i]->FrameMaintenance(cleanup);
}

void AllocatorRegistry::OutOfMemory(size_t size, int alignment, MemLabel label, int line, const char* file)
{
    static const char kShortText[] = "Could not allocate memory: System out of memory!\n";
    constexpr size_t kReportSize = 32768;

    char stackBuffer[512];
    char* heapBuffer =
        static_cast<char*>(Allocate(kReportSize, 16, kMemTempAlloc, kAllocateOptionReturnNullOnFailure, "", 0));
    char* text = heapBuffer != nullptr ? heapBuffer : stackBuffer;
    const size_t capacity = heapBuffer != nullptr ? kReportSize : sizeof(stackBuffer);

    const int written = std::snprintf(text, capacity,
                                      "Could not allocate memory: System out of memory!\nTrying to allocate: %zuB with "
                                      "%d alignment. MemoryLabel: %s\nAllocation happend at: Line:%d in %s\n",
                                      size, alignment, GetMemLabelName(label), line, file != nullptr ? file : "");
    if (written < 0 || static_cast<size_t>(written) >= capacity)
    {
        PrintToConsole("%s", kShortText);
        ReportMessage(kShortText, 0, __FILE__, __LINE__, detail::kOutOfMemoryMode, 0);
    }
    else
    {
        size_t length = static_cast<size_t>(written);
        static const char kOverview[] = "Memory overview\n\n";
        if (heapBuffer != nullptr && capacity - length >= sizeof(kOverview))
        {
            std::memcpy(text + length, kOverview, sizeof(kOverview));
            length += sizeof(kOverview) - 1;
            for (int i = 0; i < m_AllocatorCount; i++)
            {
                const BaseAllocator* allocator = m_Allocators[i];
                char entry[256];
                const int entryLength = std::snprintf(
                    entry, sizeof(entry), "[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", allocator->GetName(),
                    allocator->GetUsedBytes(), allocator->GetPeakBytes(), allocator->GetReservedBytes());
                if (entryLength < 0 || static_cast<size_t>(entryLength) >= sizeof(entry))
                    continue;
                if (length + static_cast<size_t>(entryLength) >= capacity)
                    break;
                std::memcpy(text + length, entry, static_cast<size_t>(entryLength) + 1);
                length += static_cast<size_t>(entryLength);
            }
        }
        PrintToConsole("%s", text);
        ReportMessage(text, 0, __FILE__, __LINE__, detail::kOutOfMemoryMode, 0);
    }

    if (heapBuffer != nullptr)
        Deallocate(heapBuffer, kMemTempAlloc);
}
