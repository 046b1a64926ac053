#define GC_THREADS
#include <gc/gc.h>
#include <gc/gc_inline.h>

#include "Platform/Pravix/Heap.h"

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "Platform/Pravix/CollectorGate.h"
#include "Platform/Pravix/Domain.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Thread.h"

namespace pravix
{
namespace heapdetail
{
std::once_flag g_InitOnce;
// Starting from the collector's own few hundred KiB, a burst of short-lived objects would collect
// every couple of thousand allocations; this much heap spaces collections out from the start.
constexpr size_t kInitialHeapBytes = 16 * 1024 * 1024;
std::atomic<bool> g_Initialized{false};

// Finalizers are queued by the collector and run here, never inside an allocation. The finalizer
// thread waits on these for the life of the process, so they are never destroyed: destroying a
// condition variable with a waiter blocks the exiting process forever.
std::mutex& g_FinalizerMutex = *new std::mutex;
std::condition_variable& g_FinalizerWake = *new std::condition_variable;
bool g_FinalizersPending = false;
// Set for as long as the finalizer thread runs outside its blocking section, from its start on.
bool g_FinalizersRunning = false;
// An explicit collection runs only while the finalizer thread is idle, and the thread does not leave
// its wait during one: outside the blocking section the thread takes the collector's lock, and a
// thread waiting for that lock while another collects must take the collector's stop signal in the
// wait, which ThreadSanitizer defers until the wait ends, so the collection would never stop it.
bool g_Collecting = false;
thread_local bool t_IsFinalizerThread = false;

// A finalizer may wait for threads that wait at the collector's gate.
struct OpenedCollectorGate
{
    const int held = CollectorGate::Open();
    ~OpenedCollectorGate() { CollectorGate::Close(held); }
};

void RunFinalizer(void* object, void*)
{
    Object* managed = static_cast<Object*>(object);
    const OpenedCollectorGate opened;
    try
    {
        managed->Finalize();
    }
    catch (Exception* exception)
    {
        RaiseUnhandledException(exception);
    }
}

void OnFinalizersQueued()
{
    std::lock_guard<std::mutex> lock(g_FinalizerMutex);
    g_FinalizersPending = true;
    g_FinalizerWake.notify_all();
}

// The wait for queued finalizers runs as a blocking section: the collector leaves the waiting thread
// alone instead of stopping it with a signal (its stack holds no heap pointers there). Outside the wait the
// thread holds the collector's gate, so that the section's entry and exit, which take the collector's lock,
// pass it; it takes the gate before the finalizer lock, in the order a collection's finalizer notice does.
void* WaitForQueuedFinalizers(void* lock)
{
    auto& held = *static_cast<std::unique_lock<std::mutex>*>(lock);
    g_FinalizersRunning = false;
    g_FinalizerWake.notify_all();
    const int gate = CollectorGate::Open();
    g_FinalizerWake.wait(held, [] { return g_FinalizersPending && !g_Collecting; });
    g_FinalizersRunning = true;
    held.unlock();
    CollectorGate::Close(gate);
    held.lock();
    return nullptr;
}

void FinalizerThreadMain()
{
    t_IsFinalizerThread = true;
    Thread* thread = AttachThread();
    thread->SetName("GC Finalizer");
    const CollectorGate gate;
    std::unique_lock<std::mutex> lock(g_FinalizerMutex);
    for (;;)
    {
        GC_do_blocking(&WaitForQueuedFinalizers, &lock);
        g_FinalizersPending = false;
        lock.unlock();
        GC_invoke_finalizers();
        lock.lock();
    }
}

// Handle table: slots live in uncollectable memory, so strong targets are roots; weak slots keep their
// target hidden and are cleared by the collector.
struct HandleSlot
{
    void* target;
    uint32_t nextFree;
    HandleKind kind;
    bool used;
};

std::mutex g_HandleMutex;
HandleSlot* g_Slots = nullptr;
uint32_t g_SlotCapacity = 0;
uint32_t g_FirstFree = UINT32_MAX;

void GrowHandleTable()
{
    const uint32_t capacity = g_SlotCapacity == 0 ? 1024 : g_SlotCapacity * 2;
    auto* slots = static_cast<HandleSlot*>(GC_MALLOC_UNCOLLECTABLE(sizeof(HandleSlot) * capacity));
    if (g_Slots != nullptr)
    {
        std::memcpy(slots, g_Slots, sizeof(HandleSlot) * g_SlotCapacity);
        // Disappearing links point into the slots: move them with the table.
        for (uint32_t i = 0; i < g_SlotCapacity; i++)
        {
            if (g_Slots[i].used && g_Slots[i].kind == HandleKind::kWeak && g_Slots[i].target != nullptr)
                GC_move_disappearing_link(&g_Slots[i].target, &slots[i].target);
        }
        GC_FREE(g_Slots);
    }
    for (uint32_t i = capacity; i-- > g_SlotCapacity;)
    {
        slots[i].nextFree = g_FirstFree;
        g_FirstFree = i;
    }
    g_Slots = slots;
    g_SlotCapacity = capacity;
}

void StartMainFreeLists();

// The collector marks with a thread for every processor of the machine. A process held to fewer (a
// container's share, a pinned run) would have the extra markers take turns on its processors, and each
// collection wait for their switches: it marks with one for each processor it may run on, unless
// GC_MARKERS names a count. The collector starts itself at the first allocation, which a program's statics
// may make before its start-up starts the runtime (a managed string setting), and takes its count then:
// so the count is set as the program loads, before any static is made.
[[gnu::constructor(101)]] void SetMarkersToUsableProcessors()
{
    if (std::getenv("GC_MARKERS") != nullptr)
        return;
    cpu_set_t usable;
    CPU_ZERO(&usable);
    if (sched_getaffinity(0, sizeof(usable), &usable) != 0 || CPU_COUNT(&usable) == 0)
        return;
    GC_set_markers_count(static_cast<unsigned>(CPU_COUNT(&usable)));
}
} // namespace heapdetail

void InitializeRuntime()
{
    using namespace heapdetail;
    std::call_once(g_InitOnce,
                   []
                   {
                       GC_INIT();
                       GC_expand_hp(kInitialHeapBytes);
                       GC_allow_register_threads();
                       CollectorGate::InstallRestartHandler();
                       GC_set_finalize_on_demand(1);
                       GC_set_finalizer_notifier(&OnFinalizersQueued);
                       RegisterMainThread();
                       StartMainFreeLists();
                       g_Initialized = true;
                       {
                           std::lock_guard<std::mutex> lock(g_FinalizerMutex);
                           g_FinalizersRunning = true;
                       }
                       std::thread(&FinalizerThreadMain).detach();
                   });
}

void ShutdownRuntime()
{
    if (!IsRuntimeInitialized())
        return;
    CollectGarbage();
    WaitForPendingFinalizers();
}

bool IsRuntimeInitialized()
{
    return heapdetail::g_Initialized;
}

namespace heapdetail
{
// Per thread, so a measurement sees only the code it runs, not the collector's or finaliser's work.
thread_local uint64_t t_AllocationCount = 0;

// The main thread makes most of the small objects with references (a path's nodes, a frame's lists), and
// each through the collector's allocator costs more than the object's own construction. It takes them from
// free lists of its own instead, one list for each size of object, which the collector fills a block at a
// time, so its lock is taken once for many objects. The lists start in uncollectable memory, a root: every
// object on them is reachable (linked through its first word) and stays allocated until handed out. The
// collector clears objects with references as it lists them, all but that first word.
constexpr size_t kListedSizeStep = 16;
constexpr size_t kListedSizes = 16;
void** g_MainFreeLists = nullptr;
thread_local bool t_UsesMainFreeLists = false;

void StartMainFreeLists()
{
    g_MainFreeLists = static_cast<void**>(GC_MALLOC_UNCOLLECTABLE(sizeof(void*) * kListedSizes));
    t_UsesMainFreeLists = g_MainFreeLists != nullptr;
}

// Objects of the list's size hold any request of less than it: the collector keeps a byte past a request
// for pointers just past an object, so a request one below the size fills it exactly.
[[gnu::noinline]] void* RefillMainFreeList(size_t index)
{
    const CollectorGate gate;
    void* listed = GC_malloc_many((index + 1) * kListedSizeStep - 1);
    if (listed == nullptr)
        throw std::bad_alloc();
    return listed;
}
} // namespace heapdetail

void* AllocateManaged(size_t size)
{
    using namespace heapdetail;
    if (t_UsesMainFreeLists && size / kListedSizeStep < kListedSizes)
    {
        t_AllocationCount++;
        void*& head = g_MainFreeLists[size / kListedSizeStep];
        void* memory = head;
        if (memory == nullptr) [[unlikely]]
            memory = RefillMainFreeList(size / kListedSizeStep);
        head = *static_cast<void**>(memory);
        *static_cast<void**>(memory) = nullptr;
        return memory;
    }
    const CollectorGate gate;
    EnsureThreadKnownToCollector();
    heapdetail::t_AllocationCount++;
    void* memory = GC_malloc_kind(size, GC_I_NORMAL);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

void* AllocateManagedAtomic(size_t size)
{
    const CollectorGate gate;
    EnsureThreadKnownToCollector();
    heapdetail::t_AllocationCount++;
    void* memory = GC_malloc_kind(size, GC_I_PTRFREE);
    if (memory == nullptr)
        throw std::bad_alloc();
    std::memset(memory, 0, size);
    return memory;
}

void* AllocateManagedUncollectable(size_t size)
{
    const CollectorGate gate;
    EnsureThreadKnownToCollector();
    heapdetail::t_AllocationCount++;
    void* memory = GC_MALLOC_UNCOLLECTABLE(size);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

void RegisterFinalizer(Object* object)
{
    const CollectorGate gate;
    GC_REGISTER_FINALIZER_NO_ORDER(object, &heapdetail::RunFinalizer, nullptr, nullptr, nullptr);
}

void CollectGarbage()
{
    using namespace heapdetail;
    // A finalizer that collects is the finalizer thread's own activity; there is nothing to wait for.
    if (t_IsFinalizerThread)
    {
        const CollectorGate gate;
        GC_gcollect();
        return;
    }
    std::unique_lock<std::mutex> lock(g_FinalizerMutex);
    g_FinalizerWake.wait(lock, [] { return !g_FinalizersRunning && !g_Collecting; });
    g_Collecting = true;
    lock.unlock();
    {
        const CollectorGate gate;
        GC_gcollect();
    }
    lock.lock();
    g_Collecting = false;
    g_FinalizerWake.notify_all();
}

size_t HeapSize()
{
    const CollectorGate gate;
    return GC_get_heap_size();
}

uint64_t ThreadAllocationCount()
{
    return heapdetail::t_AllocationCount;
}

size_t FreeBytes()
{
    const CollectorGate gate;
    return GC_get_free_bytes();
}

void WaitForPendingFinalizers()
{
    using namespace heapdetail;
    std::unique_lock<std::mutex> lock(g_FinalizerMutex);
    for (;;)
    {
        const bool due = GC_should_invoke_finalizers() != 0;
        if (!due && !g_FinalizersPending && !g_FinalizersRunning)
            return;
        if (due && !g_FinalizersRunning)
        {
            g_FinalizersPending = true;
            g_FinalizerWake.notify_all();
        }
        g_FinalizerWake.wait(lock);
    }
}

GCHandle NewHandle(Object* target, HandleKind kind)
{
    using namespace heapdetail;
    const CollectorGate gate;
    std::lock_guard<std::mutex> lock(g_HandleMutex);
    if (g_FirstFree == UINT32_MAX)
        GrowHandleTable();
    const uint32_t index = g_FirstFree;
    HandleSlot& slot = g_Slots[index];
    g_FirstFree = slot.nextFree;
    slot.used = true;
    slot.kind = kind;
    slot.target = target;
    if (kind == HandleKind::kWeak && target != nullptr)
    {
        slot.target = reinterpret_cast<void*>(GC_HIDE_POINTER(target));
        GC_GENERAL_REGISTER_DISAPPEARING_LINK(&slot.target, target);
    }
    return index + 1;
}

Object* HandleTarget(GCHandle handle)
{
    using namespace heapdetail;
    const CollectorGate gate;
    std::lock_guard<std::mutex> lock(g_HandleMutex);
    handle--;
    if (handle >= g_SlotCapacity || !g_Slots[handle].used)
        return nullptr;
    const HandleSlot& slot = g_Slots[handle];
    if (slot.kind != HandleKind::kWeak || slot.target == nullptr)
        return static_cast<Object*>(slot.target);
    return static_cast<Object*>(GC_call_with_alloc_lock(
        [](void* link) -> void*
        {
            void* hidden = *static_cast<void**>(link);
            return hidden == nullptr ? nullptr : GC_REVEAL_POINTER(reinterpret_cast<GC_hidden_pointer>(hidden));
        },
        const_cast<void**>(&slot.target)));
}

void FreeHandle(GCHandle handle)
{
    using namespace heapdetail;
    const CollectorGate gate;
    std::lock_guard<std::mutex> lock(g_HandleMutex);
    handle--;
    if (handle >= g_SlotCapacity || !g_Slots[handle].used)
        return;
    HandleSlot& slot = g_Slots[handle];
    if (slot.kind == HandleKind::kWeak && slot.target != nullptr)
        GC_unregister_disappearing_link(&slot.target);
    slot.used = false;
    slot.target = nullptr;
    slot.nextFree = g_FirstFree;
    g_FirstFree = handle;
}
} // namespace pravix
