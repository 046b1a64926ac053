#pragma once
#include <cstddef>
#include <cstdint>

// A pointer stored as the distance from its own address to its target, 0 for null, so a structure
// whose links are all of this kind stays valid when its whole block is copied or read in place. A
// copy of the field alone keeps the distance: it is only meaningful when it moves with the block.
template <class T> class OffsetPtr
{
public:
    OffsetPtr() = default;

    T* Get() const
    {
        if (m_Offset == 0)
            return nullptr;
        return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(this)) + m_Offset);
    }
    // Must run at the field's final address.
    void Set(T* target)
    {
        m_Offset = target == nullptr ? 0 : reinterpret_cast<char*>(target) - reinterpret_cast<char*>(this);
    }
    bool IsNull() const { return m_Offset == 0; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    T& operator[](size_t index) const { return Get()[index]; }

private:
    int64_t m_Offset = 0;
};

// A variable-length array inside a blob: the element count, then an offset pointer to the first
// element on the next 8-byte boundary; an empty array has count 0 and a null pointer.
template <class T> struct BlobArray
{
    uint32_t m_Count = 0;
    OffsetPtr<T> m_Data;

    uint32_t size() const { return m_Count; }
    bool empty() const { return m_Count == 0; }
    T* data() const { return m_Data.Get(); }
    T* begin() const { return m_Data.Get(); }
    T* end() const { return m_Data.Get() + m_Count; }
    T& operator[](size_t index) const { return m_Data.Get()[index]; }
    // Points at count elements at first; no elements store a null pointer.
    void Assign(T* first, uint32_t count)
    {
        m_Count = first == nullptr ? 0 : count;
        m_Data.Set(m_Count == 0 ? nullptr : first);
    }
};

static_assert(sizeof(OffsetPtr<int>) == 8 && sizeof(BlobArray<int>) == 16 && offsetof(BlobArray<int>, m_Data) == 8);
