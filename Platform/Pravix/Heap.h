#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/Object.h"

namespace pravix
{
// Starts the collector and the finalizer thread and registers the calling thread as the main managed
// thread. Safe to call again.
void InitializeRuntime();
bool IsRuntimeInitialized();
// The host is done with managed code: a last collection, and every finalizer that became due runs
// before this returns, so native resources that managed objects hold are released. The heap stays
// usable for whatever still runs.
void ShutdownRuntime();

// Zeroed memory from the collected heap. Atomic memory is not scanned for references.
void* AllocateManaged(size_t size);
void* AllocateManagedAtomic(size_t size);
// Scanned like the heap but never collected: runtime records that must outlive every reference.
void* AllocateManagedUncollectable(size_t size);
// Registers the object's Finalize to run on the "GC Finalizer" thread once it is unreachable.
void RegisterFinalizer(Object* object);

void CollectGarbage();
size_t HeapSize();
// Managed allocations the calling thread made since it started: what a span of code allocated is the
// difference across it.
uint64_t ThreadAllocationCount();
size_t FreeBytes();
// Runs every finalizer that is due before returning; used where a caller needs them done.
void WaitForPendingFinalizers();

// GC handles. Strong and pinned handles keep their target alive (objects never move, so pinning
// only keeps alive); weak handles read null once the target was collected. Handles start at 1; 0 and
// freed handles read null.
using GCHandle = uint32_t;
enum class HandleKind : uint8_t
{
    kWeak,
    kStrong,
    kPinned
};
GCHandle NewHandle(Object* target, HandleKind kind);
Object* HandleTarget(GCHandle handle);
void FreeHandle(GCHandle handle);

// Threads. The runtime knows the main thread, the threads it starts and the threads that attach.
class Thread;
Thread* CurrentThread();
Thread* AttachThread();
void DetachThread(Thread* thread);

// The bytes a T is allocated: its size, or for a class that ends its fields in its tail padding, the end of
// its last field. The collector keeps a byte past each object, which such an object's padding holds, so
// it takes the next smaller size of the collector's objects.
template <class T> inline constexpr size_t kManagedBytes = sizeof(T);

// Managed allocation: fields start zero, then the constructor runs.
template <class T, class... Args> T* NewObject(Args&&... args)
{
    static_assert(kManagedBytes<T> <= sizeof(T) && kManagedBytes<T> > sizeof(T) - alignof(T));
    Class* klass = T::StaticClass();
    void* memory = klass->hasReferences ? AllocateManaged(kManagedBytes<T>) : AllocateManagedAtomic(kManagedBytes<T>);
    T* object;
    if constexpr (sizeof...(Args) == 0)
        object = new (memory) T;
    else
        object = new (memory) T(std::forward<Args>(args)...);
    static_cast<Object*>(object)->m_Class = klass;
    if (klass->hasFinalizer)
        RegisterFinalizer(object);
    return object;
}

template <class T, class... Args> Ref<T> New(Args&&... args)
{
    return Ref<T>(NewObject<T>(std::forward<Args>(args)...));
}
} // namespace pravix
