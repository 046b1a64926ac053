#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Core/Threads/Semaphore.h"

// A reader-writer lock on one atomic word, so that readers, the common case, never block one another
// or take a mutex: active readers in bits 0-20, waiting readers in bits 21-41, writers (active or
// waiting) in bits 42-63. A reader that arrives while any writer is counted waits, so writers do not
// starve. Not recursive.
class ReadWriteLock
{
public:
    ReadWriteLock();
    ReadWriteLock(const ReadWriteLock&) = delete;
    ReadWriteLock& operator=(const ReadWriteLock&) = delete;

    void ReadLock();
    void ReadUnlock();
    void WriteLock();
    void WriteUnlock();

private:
    std::atomic<uint64_t> m_Word{0};
    Semaphore m_ReadersWait;
    Semaphore m_WritersWait;
};

class ScopedReadLock
{
public:
    explicit ScopedReadLock(ReadWriteLock& lock) : m_Lock(lock) { m_Lock.ReadLock(); }
    ~ScopedReadLock() { m_Lock.ReadUnlock(); }
    ScopedReadLock(const ScopedReadLock&) = delete;
    ScopedReadLock& operator=(const ScopedReadLock&) = delete;

private:
    ReadWriteLock& m_Lock;
};

class ScopedWriteLock
{
public:
    explicit ScopedWriteLock(ReadWriteLock& lock) : m_Lock(lock) { m_Lock.WriteLock(); }
    ~ScopedWriteLock() { m_Lock.WriteUnlock(); }
    ScopedWriteLock(const ScopedWriteLock&) = delete;
    ScopedWriteLock& operator=(const ScopedWriteLock&) = delete;

private:
    ReadWriteLock& m_Lock;
};
