#pragma once
#include <atomic>
#include <cstdint>

// A reader-writer lock in one 64-bit word for registries whose critical sections are a map look-up or
// an insertion: 0 free, n that many shared holders, kExclusive one writer. It spins with the processor's
// pause hint and never yields or sleeps, so it must only guard sections that neither block nor allocate
// much. Writers get no priority: a steady stream of readers can hold them off. Not recursive.
class ReadWriteSpinLock
{
public:
    static constexpr uint64_t kExclusive = 0xFFFFFFF1u;

    constexpr ReadWriteSpinLock() = default;
    ReadWriteSpinLock(const ReadWriteSpinLock&) = delete;
    ReadWriteSpinLock& operator=(const ReadWriteSpinLock&) = delete;

    void ReadLock();
    void ReadUnlock() { m_Word.fetch_sub(1, std::memory_order_release); }
    void WriteLock();
    void WriteUnlock() { m_Word.store(0, std::memory_order_release); }

    // The raw word, for tests and diagnostics.
    uint64_t Word() const { return m_Word.load(std::memory_order_relaxed); }

private:
    std::atomic<uint64_t> m_Word{0};
};

class ScopedSpinReadLock
{
public:
    explicit ScopedSpinReadLock(ReadWriteSpinLock& lock) : m_Lock(lock) { m_Lock.ReadLock(); }
    ~ScopedSpinReadLock() { m_Lock.ReadUnlock(); }
    ScopedSpinReadLock(const ScopedSpinReadLock&) = delete;
    ScopedSpinReadLock& operator=(const ScopedSpinReadLock&) = delete;

private:
    ReadWriteSpinLock& m_Lock;
};

class ScopedSpinWriteLock
{
public:
    explicit ScopedSpinWriteLock(ReadWriteSpinLock& lock) : m_Lock(lock) { m_Lock.WriteLock(); }
    ~ScopedSpinWriteLock() { m_Lock.WriteUnlock(); }
    ScopedSpinWriteLock(const ScopedSpinWriteLock&) = delete;
    ScopedSpinWriteLock& operator=(const ScopedSpinWriteLock&) = delete;

private:
    ReadWriteSpinLock& m_Lock;
};
