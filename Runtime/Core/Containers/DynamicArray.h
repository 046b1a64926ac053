#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace dynamicarraydetail
{
// The out-of-memory report names these lines; the file is left empty.
constexpr int kAllocateLine = 446;
constexpr int kReallocateLine = 464;
} // namespace dynamicarraydetail

// The engine's growable array of trivially copyable elements, allocated under a memory label with the
// element's own alignment; elements move with block copies and are never constructed one by one.
// It can also wrap memory it does not own (assign_external): that memory is read and written in
// place, never freed, and left behind untouched when the array has to grow. Operations that allocate
// return false when they could not, keeping the old buffer, contents and size. Not synchronised.
template <class T> class dynamic_array
{
    static_assert(std::is_trivially_copyable_v<T>, "dynamic_array moves its elements as raw bytes");

public:
    using value_type = T;
    using size_type = size_t;
    using iterator = T*;
    using const_iterator = const T*;

    dynamic_array() : dynamic_array(kMemDynamicArray) {}
    explicit dynamic_array(MemLabel label) : m_Label(label) {}
    dynamic_array(const dynamic_array& other) : m_Label(other.m_Label)
    {
        if (reserve(other.m_Size))
            CopyFrom(other.m_Data, other.m_Size);
    }
    dynamic_array(dynamic_array&& other) noexcept : m_Label(other.m_Label) { TakeFrom(other); }
    dynamic_array& operator=(const dynamic_array& other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    // Takes the other array's buffer together with the label it was allocated under.
    dynamic_array& operator=(dynamic_array&& other) noexcept
    {
        if (this != &other)
        {
            FreeOwned();
            m_Label = other.m_Label;
            TakeFrom(other);
        }
        return *this;
    }
    ~dynamic_array() { FreeOwned(); }

    // Ensures room for count elements; a wrapped buffer is copied into an owned one.
    bool reserve(size_t count)
    {
        if (capacity() >= count)
            return true;
        if (count > kMaxCount)
        {
            ErrorString("dynamic_array: the requested element count overflows the buffer size");
            return false;
        }
        const size_t bytes = count * sizeof(T);
        if (!owns_data())
        {
            T* buffer = static_cast<T*>(AllocateWithLabel(bytes, alignof(T), m_Label, kAllocateOptionNone, "",
                                                          dynamicarraydetail::kAllocateLine));
            if (buffer == nullptr)
                return false;
            if (m_Size != 0)
                std::memcpy(static_cast<void*>(buffer), m_Data, m_Size * sizeof(T));
            m_Data = buffer;
            m_OwnsData = true;
        }
        else
        {
            T* buffer = static_cast<T*>(ReallocateWithLabel(m_Data, bytes, alignof(T), m_Label, kAllocateOptionNone, "",
                                                            dynamicarraydetail::kReallocateLine));
            if (buffer == nullptr)
                return false;
            m_Data = buffer;
        }
        m_Capacity = count;
        return true;
    }

    // Sets the size; new elements are left unset. Grows to exactly count when asked to or when count
    // is at least twice the capacity, else to twice the capacity.
    bool resize(size_t count, bool exact = false)
    {
        if (count > capacity())
        {
            const size_t doubled = m_Capacity << 1;
            if (!reserve(exact || count >= doubled ? count : doubled))
                return false;
        }
        m_Size = count;
        return true;
    }
    // The value may be one of this array's elements.
    bool resize_fill(size_t count, const T& value, bool exact = false)
    {
        const T fill = value;
        const size_t oldSize = m_Size;
        if (!resize(count, exact))
            return false;
        for (size_t i = oldSize; i < count; ++i)
            m_Data[i] = fill;
        return true;
    }
    // The value may be one of this array's elements: it is copied before growing frees it.
    bool push_back(const T& value)
    {
        if (m_Size == capacity()) [[unlikely]]
        {
            const T copy = value;
            const Grown grown = GrowForOneMore(m_Data, m_Size, m_Capacity, m_OwnsData, m_Label);
            if (grown.data == nullptr)
                return false;
            m_Data = grown.data;
            m_Capacity = grown.capacity;
            m_OwnsData = true;
            m_Data[m_Size++] = copy;
            return true;
        }
        m_Data[m_Size++] = value;
        return true;
    }
    // The range may lie inside this array.
    bool assign(const T* first, const T* last)
    {
        const size_t count = static_cast<size_t>(last - first);
        if (!reserve(count))
            return false;
        if (count != 0)
            std::memmove(static_cast<void*>(m_Data), first, count * sizeof(T));
        m_Size = count;
        return true;
    }
    // Wraps memory that stays the caller's; an owned buffer is freed first.
    void assign_external(T* data, size_t size, size_t capacity)
    {
        FreeOwned();
        m_Data = data;
        m_Size = size;
        m_Capacity = capacity;
        m_OwnsData = false;
    }
    void release()
    {
        FreeOwned();
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
        m_OwnsData = true;
    }
    void clear() { m_Size = 0; }

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    size_t size() const { return m_Size; }
    size_t capacity() const { return m_Capacity; }
    bool empty() const { return m_Size == 0; }
    bool owns_data() const { return m_OwnsData; }
    MemLabel label() const { return m_Label; }

    T& operator[](size_t index) { return m_Data[index]; }
    const T& operator[](size_t index) const { return m_Data[index]; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& back() const { return m_Data[m_Size - 1]; }
    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Size; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + m_Size; }

private:
    // The largest count whose byte size stays within half the address space, beyond any allocation.
    static constexpr size_t kMaxCount = (SIZE_MAX >> 1) / sizeof(T);

    struct Grown
    {
        T* data;
        size_t capacity;
    };
    // A full buffer grown for one more element into an owned one (null when it could not be, the old
    // one kept). Out of line and without the array's address, so that a loop of push_backs keeps the
    // array in registers.
    [[gnu::noinline]] static Grown GrowForOneMore(T* data, size_t size, size_t capacity, bool owned, MemLabel label)
    {
        dynamic_array buffer(label);
        buffer.m_Data = data;
        buffer.m_Size = size;
        buffer.m_Capacity = capacity;
        buffer.m_OwnsData = owned;
        const bool grown = buffer.reserve(capacity == 0 ? 1 : capacity << 1);
        const Grown result{grown ? buffer.m_Data : nullptr, buffer.m_Capacity};
        // The buffer stays the caller's.
        buffer.m_Data = nullptr;
        buffer.m_Capacity = 0;
        buffer.m_OwnsData = true;
        return result;
    }
    void FreeOwned()
    {
        if (owns_data() && m_Data != nullptr)
            FreeWithLabel(m_Data, m_Label);
    }
    void CopyFrom(const T* source, size_t count)
    {
        if (count != 0)
            std::memcpy(static_cast<void*>(m_Data), source, count * sizeof(T));
        m_Size = count;
    }
    void TakeFrom(dynamic_array& other)
    {
        m_Data = other.m_Data;
        m_Size = other.m_Size;
        m_Capacity = other.m_Capacity;
        m_OwnsData = other.m_OwnsData;
        other.m_Data = nullptr;
        other.m_Size = 0;
        other.m_Capacity = 0;
        other.m_OwnsData = true;
    }

    T* m_Data = nullptr;
    MemLabel m_Label;
    // False for memory from assign_external.
    bool m_OwnsData = true;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};
