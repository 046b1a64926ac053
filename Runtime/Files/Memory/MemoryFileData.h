#pragma once
#include <cstdint>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"

// The bytes of an in-memory file, shared by reference between the memory file system's nodes and
// the open MemoryFiles. Each kind locks itself, so any thread may call any operation.
class MemoryFileData : public ThreadSharedObject
{
public:
    explicit MemoryFileData(MemLabel label) : m_Label(label) {}

    // All bytes in one piece; the data stays locked until UnlockData gets the same pointer back.
    virtual bool LockData(void*& data) = 0;
    virtual void UnlockData(void* data) = 0;
    // Bytes copied; 0 at or past the end.
    virtual uint64_t Read(uint64_t position, uint64_t length, void* destination) = 0;
    virtual uint64_t Write(uint64_t position, uint64_t length, const void* source) = 0;
    virtual void SetLength(uint64_t length) = 0;
    virtual uint64_t Size() = 0;
    // A new object of the same kind holding the same bytes (one reference), or null.
    virtual MemoryFileData* Clone() = 0;

    MemLabel GetLabel() const { return m_Label; }
    // Drops one reference; the last one frees the object under its own label.
    void Release() { DropReference(m_Label); }

private:
    MemLabel m_Label;
};

// Places a data object of kind T in memory of its label; null (after the out-of-memory report) when
// there is none. The object starts with the one reference of its creator.
template <class T, class... Args> T* NewMemoryFileData(MemLabel label, Args... args)
{
    void* memory = AllocateWithLabel(sizeof(T), alignof(T), label, 0, __FILE__, __LINE__);
    return memory != nullptr ? new (memory) T(label, args...) : nullptr;
}
