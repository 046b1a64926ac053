#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Core/Threads/Semaphore.h"

// Reader-writer lock over the root's mounted list, packed in one atomic word so that readers, the
// common case, never block one another or take a mutex. Bits 0-20 count active readers, bits 21-41
// waiting readers, bits 42 and up writers. Not recursive.
class MountLock
{
public:
    MountLock();
    MountLock(const MountLock&) = delete;
    MountLock& operator=(const MountLock&) = delete;

    void ReadLock();
    void ReadUnlock();
    void WriteLock();
    void WriteUnlock();

private:
    std::atomic<uint64_t> m_State;
    Semaphore m_ReaderSemaphore;
    Semaphore m_WriterSemaphore;
};

class ScopedMountReadLock
{
public:
    explicit ScopedMountReadLock(MountLock& lock) : m_Lock(lock) { m_Lock.ReadLock(); }
    ~ScopedMountReadLock() { m_Lock.ReadUnlock(); }
    ScopedMountReadLock(const ScopedMountReadLock&) = delete;
    ScopedMountReadLock& operator=(const ScopedMountReadLock&) = delete;

private:
    MountLock& m_Lock;
};

class ScopedMountWriteLock
{
public:
    explicit ScopedMountWriteLock(MountLock& lock) : m_Lock(lock) { m_Lock.WriteLock(); }
    ~ScopedMountWriteLock() { m_Lock.WriteUnlock(); }
    ScopedMountWriteLock(const ScopedMountWriteLock&) = delete;
    ScopedMountWriteLock& operator=(const ScopedMountWriteLock&) = delete;

private:
    MountLock& m_Lock;
};
