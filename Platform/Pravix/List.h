#pragma once
#include <cstdint>
#include <cstring>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"

namespace pravix
{
template <class T> bool ElementEquals(const T& a, const T& b)
{
    if constexpr (IsRef<T>::value)
        return a.Get() == b.Get() ||
               (a.Get() != nullptr && invokedetail::ToObject(a.Get())->Equals(invokedetail::ToObject(b.Get())));
    else
        return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// System.Collections.Generic.List<T> on the collected heap.
template <class T> class List : public Object
{
public:
    List() = default;
    explicit List(NoInitTag tag) : Object(tag) {}
    // Room for that many elements before the first growth; a negative capacity raises.
    explicit List(int32_t capacity)
    {
        if (capacity < 0)
            Throw(NewObject<ArgumentOutOfRangeException>());
        if (capacity > 0)
            m_Items = Array<T>::New(capacity);
    }

    static Class* StaticClass()
    {
        return EnsureClass<List, Object>("mscorlib.dll", "System.Collections.Generic", "List`1");
    }
    static void Describe(ClassBuilder<List>& c)
    {
        c.template GenericInstanceOf<T>();
        // Script-field serialization reads a list through its items and size.
        c.Field("_items", &List::m_Items, kFieldPrivate);
        c.Field("_size", &List::m_Size, kFieldPrivate);
        c.Field("_version", &List::m_Version, kFieldPrivate);
        c.Method("Add", &List::Add);
        c.Method("Clear", &List::Clear);
        c.Method("Contains", &List::Contains);
        c.Method("get_Count", &List::Count);
    }

    int32_t Count() const { return m_Size; }
    int32_t Capacity() const { return m_Items ? m_Items->Length() : 0; }

    T& operator[](int32_t index)
    {
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(m_Size))
            Throw(NewObject<ArgumentOutOfRangeException>());
        return m_Items->Data()[index];
    }

    void Add(T value)
    {
        if (!m_Items || m_Size == m_Items->Length())
            Grow(m_Size + 1);
        m_Items->Data()[m_Size++] = value;
        m_Version++;
    }

    // An index from 0 to the count; the elements from there move up one.
    void Insert(int32_t index, T value)
    {
        if (static_cast<uint32_t>(index) > static_cast<uint32_t>(m_Size))
            Throw(NewObject<ArgumentOutOfRangeException>());
        if (!m_Items || m_Size == m_Items->Length())
            Grow(m_Size + 1);
        T* data = m_Items->Data();
        for (int32_t i = m_Size; i > index; i--)
            data[i] = data[i - 1];
        data[index] = value;
        m_Size++;
        m_Version++;
    }

    void AddRange(List* other)
    {
        if (other == nullptr)
            Throw(NewObject<ArgumentNullException>(Str("collection")));
        const int32_t count = other->m_Size;
        if (count == 0)
            return;
        Grow(m_Size + count);
        for (int32_t i = 0; i < count; i++)
            m_Items->Data()[m_Size + i] = other->m_Items->Data()[i];
        m_Size += count;
        m_Version++;
    }

    void Clear()
    {
        if (m_Items)
            std::memset(static_cast<void*>(m_Items->Data()), 0, sizeof(T) * static_cast<size_t>(m_Size));
        m_Size = 0;
        m_Version++;
    }

    int32_t IndexOf(T value) const
    {
        for (int32_t i = 0; i < m_Size; i++)
        {
            if (ElementEquals(m_Items->Data()[i], value))
                return i;
        }
        return -1;
    }

    bool Contains(T value) const { return IndexOf(value) >= 0; }

    void RemoveAt(int32_t index)
    {
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(m_Size))
            Throw(NewObject<ArgumentOutOfRangeException>());
        T* data = m_Items->Data();
        for (int32_t i = index; i + 1 < m_Size; i++)
            data[i] = data[i + 1];
        m_Size--;
        std::memset(static_cast<void*>(&data[m_Size]), 0, sizeof(T));
        m_Version++;
    }

    // Removes every element the predicate accepts; returns how many went.
    template <class Predicate> int32_t RemoveAll(Predicate match)
    {
        T* data = m_Items ? m_Items->Data() : nullptr;
        int32_t kept = 0;
        for (int32_t i = 0; i < m_Size; i++)
        {
            if (!match(data[i]))
                data[kept++] = data[i];
        }
        const int32_t removed = m_Size - kept;
        if (removed > 0)
        {
            std::memset(static_cast<void*>(data + kept), 0, sizeof(T) * static_cast<size_t>(removed));
            m_Size = kept;
            m_Version++;
        }
        return removed;
    }

    // For native code that fills the list in place: when the item array holds fewer than count elements
    // it is replaced by one of exactly count, the size becomes count and the version advances. The caller
    // writes the results from index 0; the elements behind them keep what they held. A missing array
    // counts as empty and stays missing for a count of 0.
    T* PrepareNativeFill(int32_t count)
    {
        const int32_t capacity = m_Items ? m_Items->Length() : 0;
        if (capacity < count)
            m_Items = Array<T>::New(count);
        m_Size = count;
        m_Version++;
        return m_Items ? m_Items->Data() : nullptr;
    }
    Array<T>* Items() const { return m_Items; }

    // Enumeration in index order; changing the list meanwhile raises InvalidOperationException.
    template <class F> void ForEach(F action)
    {
        const int32_t version = m_Version;
        for (int32_t i = 0; i < m_Size; i++)
        {
            action(m_Items->Data()[i]);
            if (version != m_Version)
                Throw(NewObject<InvalidOperationException>(
                    Str("Collection was modified; enumeration operation may not execute.")));
        }
    }

private:
    void Grow(int32_t minimum)
    {
        const int32_t capacity = m_Items ? m_Items->Length() : 0;
        if (minimum <= capacity)
            return;
        int64_t next = capacity == 0 ? 4 : static_cast<int64_t>(capacity) * 2;
        if (next < minimum)
            next = minimum;
        Array<T>* items = Array<T>::New(next);
        if (m_Items)
            std::memcpy(static_cast<void*>(items->Data()), m_Items->Data(), sizeof(T) * static_cast<size_t>(m_Size));
        m_Items = items;
    }

    Ref<Array<T>> m_Items;
    int32_t m_Size = 0;
    int32_t m_Version = 0;
};
} // namespace pravix
