#include "Runtime/Core/Allocator/TLSAllocator.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/EngineMutex.h"

namespace tlsallocator
{
pthread_once_t s_Once = PTHREAD_ONCE_INIT;
pthread_key_t s_Key;
std::atomic<int> s_InstanceCount{0};

// Never destroyed: threads may still clean up while static destructors run at exit.
alignas(EngineMutex) unsigned char s_MutexStorage[sizeof(EngineMutex)];
EngineMutex* s_Mutex = nullptr;

void DeleteKey()
{
    pthread_key_delete(s_Key);
}

void CreateProcessState()
{
    pthread_key_create(&s_Key, nullptr);
    s_Mutex = new (s_MutexStorage) EngineMutex();
    std::atexit(DeleteKey);
}
} // namespace tlsallocator

template <class T> TLSAllocator<T>::TLSAllocator(const char* name) : BaseAllocator(name)
{
    // Created on first construction, which the memory manager does before any label-1 request.
    pthread_once(&tlsallocator::s_Once, tlsallocator::CreateProcessState);
    if (tlsallocator::s_InstanceCount.fetch_add(1) > 0)
        ReportMessage("Only one instance of the TLS allocator is allowed because of TLS implementation", 0, __FILE__,
                      __LINE__, kLogError, 0);
}

template <class T> TLSAllocator<T>::~TLSAllocator()
{
    tlsallocator::s_InstanceCount.fetch_sub(1);
}

template <class T> T* TLSAllocator<T>::ThreadAllocator()
{
    return static_cast<T*>(pthread_getspecific(tlsallocator::s_Key));
}

template <class T> void* TLSAllocator<T>::Allocate(size_t size, int alignment)
{
    T* allocator = ThreadAllocator();
    return allocator != nullptr ? allocator->Allocate(size, alignment) : nullptr;
}

template <class T> void* TLSAllocator<T>::Reallocate(void* p, size_t size, int alignment)
{
    T* allocator = ThreadAllocator();
    return allocator != nullptr ? allocator->Reallocate(p, size, alignment) : nullptr;
}

template <class T> void TLSAllocator<T>::Deallocate(void* p)
{
    if (T* allocator = ThreadAllocator())
        allocator->Deallocate(p);
}

template <class T> bool TLSAllocator<T>::TryDeallocate(void* p)
{
    T* allocator = ThreadAllocator();
    if (allocator == nullptr)
        return false;
    allocator->Deallocate(p);
    return true;
}

template <class T> bool TLSAllocator<T>::Contains(const void* p) const
{
    const T* allocator = ThreadAllocator();
    return allocator != nullptr && allocator->Contains(p);
}

template <class T> size_t TLSAllocator<T>::GetPtrSize(const void* p) const
{
    const T* allocator = ThreadAllocator();
    return allocator != nullptr ? allocator->GetPtrSize(p) : 0;
}

template <class T> bool TLSAllocator<T>::IsAvailable() const
{
    return ThreadAllocator() != nullptr;
}

template <class T> size_t TLSAllocator<T>::Sum(size_t (T::*statistic)() const) const
{
    // Under the mutex: a thread ending meanwhile destroys its allocator right after unlisting it.
    ScopedMutexLock lock(*tlsallocator::s_Mutex);
    size_t total = 0;
    for (const T* allocator : m_ThreadAllocators)
    {
        if (allocator != nullptr)
            total += (allocator->*statistic)();
    }
    return total;
}

template <class T> size_t TLSAllocator<T>::GetUsedBytes() const
{
    return Sum(&T::GetUsedBytes);
}

template <class T> size_t TLSAllocator<T>::GetReservedBytes() const
{
    return Sum(&T::GetReservedBytes);
}

template <class T> size_t TLSAllocator<T>::GetPeakBytes() const
{
    return Sum(&T::GetPeakBytes);
}

template <class T> size_t TLSAllocator<T>::GetOverheadBytes() const
{
    return Sum(&T::GetOverheadBytes);
}

template <class T> void TLSAllocator<T>::ThreadInitialize(StackAllocator* allocator)
{
    pthread_setspecific(tlsallocator::s_Key, allocator);
    ScopedMutexLock lock(*tlsallocator::s_Mutex);
    for (T*& slot : m_ThreadAllocators)
    {
        if (slot == nullptr)
        {
            slot = allocator;
            return;
        }
    }
}

template <class T> void TLSAllocator<T>::ThreadCleanup()
{
    T* allocator = ThreadAllocator();
    if (allocator == nullptr)
        return;
    pthread_setspecific(tlsallocator::s_Key, nullptr);
    {
        ScopedMutexLock lock(*tlsallocator::s_Mutex);
        for (T*& slot : m_ThreadAllocators)
        {
            if (slot == allocator)
            {
                slot = nullptr;
                break;
            }
        }
    }
    allocator->~T();
    FreeWithLabel(allocator, kMemManager);
}

template <class T> void TLSAllocator<T>::FrameMaintenance(bool cleanup)
{
    if (T* allocator = ThreadAllocator())
        allocator->FrameMaintenance(cleanup);
}

template class TLSAllocator<StackAllocator>;
