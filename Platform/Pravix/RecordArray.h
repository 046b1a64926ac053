#pragma once
#include <cstddef>
#include <initializer_list>
#include <new>
#include <utility>

namespace pravix
{
// A growable array of the class records' metadata: their fields, parameters and attributes, an image's
// classes. The records' header is part of every script's parse, which the standard vector would make far
// longer; this is the little the records need. Elements move when it grows, as a vector's do.
template <class T> class RecordArray
{
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    RecordArray() = default;
    RecordArray(std::initializer_list<T> values)
    {
        Reserve(values.size());
        for (const T& value : values)
            push_back(value);
    }
    RecordArray(const RecordArray& other)
    {
        Reserve(other.m_Size);
        for (const T& value : other)
            push_back(value);
    }
    RecordArray(RecordArray&& other) noexcept
        : m_Data(std::exchange(other.m_Data, nullptr)), m_Size(std::exchange(other.m_Size, 0)),
          m_Capacity(std::exchange(other.m_Capacity, 0))
    {
    }
    RecordArray& operator=(RecordArray other) noexcept
    {
        std::swap(m_Data, other.m_Data);
        std::swap(m_Size, other.m_Size);
        std::swap(m_Capacity, other.m_Capacity);
        return *this;
    }
    ~RecordArray()
    {
        clear();
        ::operator delete(m_Data);
    }

    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    template <class... Args> T& emplace_back(Args&&... args)
    {
        if (m_Size == m_Capacity)
        {
            // Built before the move: an argument may be one of this array's own elements.
            T value(std::forward<Args>(args)...);
            Reserve(m_Capacity == 0 ? 4 : m_Capacity * 2);
            return *new (m_Data + m_Size++) T(std::move(value));
        }
        return *new (m_Data + m_Size++) T(std::forward<Args>(args)...);
    }
    // Grows to count elements, the new ones copies of value; never shrinks.
    void resize(size_t count, const T& value)
    {
        Reserve(count);
        while (m_Size < count)
            push_back(value);
    }
    void clear()
    {
        while (m_Size > 0)
            m_Data[--m_Size].~T();
    }

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    T& operator[](size_t index) { return m_Data[index]; }
    const T& operator[](size_t index) const { return m_Data[index]; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& back() const { return m_Data[m_Size - 1]; }
    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Size; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + m_Size; }

    friend bool operator==(const RecordArray& a, const RecordArray& b)
    {
        if (a.m_Size != b.m_Size)
            return false;
        for (size_t i = 0; i < a.m_Size; i++)
        {
            if (!(a.m_Data[i] == b.m_Data[i]))
                return false;
        }
        return true;
    }

private:
    void Reserve(size_t capacity)
    {
        if (capacity <= m_Capacity)
            return;
        T* grown = static_cast<T*>(::operator new(capacity * sizeof(T)));
        for (size_t i = 0; i < m_Size; i++)
        {
            new (grown + i) T(std::move(m_Data[i]));
            m_Data[i].~T();
        }
        ::operator delete(m_Data);
        m_Data = grown;
        m_Capacity = capacity;
    }

    T* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};
} // namespace pravix
