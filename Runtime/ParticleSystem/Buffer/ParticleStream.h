#pragma once
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "Runtime/Core/Allocator/MemoryManager.h"

// One per-particle attribute: a growable array whose data is 16-byte aligned, so that the simulation
// can load four consecutive particles at once. Growth is exact: callers round their requests up.
template <class T> class ParticleStream
{
    static_assert(std::is_trivially_copyable_v<T>, "particle streams move their elements as raw bytes");

public:
    explicit ParticleStream(MemLabel label = kMemParticles) : m_Label(label) {}
    ParticleStream(const ParticleStream&) = delete;
    ParticleStream& operator=(const ParticleStream&) = delete;
    ~ParticleStream() { Release(); }

    // False when the memory is refused: the stream keeps its elements and its capacity.
    bool Reserve(size_t count)
    {
        if (count <= m_Capacity)
            return true;
        T* grown =
            static_cast<T*>(ReallocateWithLabel(m_Data, count * sizeof(T), kAlignment, m_Label, 0, __FILE__, __LINE__));
        if (grown == nullptr)
            return false;
        m_Data = grown;
        m_Capacity = count;
        return true;
    }
    // New elements are left unset. False, with the size unchanged, when the memory is refused.
    bool Resize(size_t count)
    {
        if (!Reserve(count))
            return false;
        m_Size = count;
        return true;
    }
    void ResizeFill(size_t count, const T& value)
    {
        const size_t oldSize = m_Size;
        if (!Resize(count))
            return;
        for (size_t i = oldSize; i < count; ++i)
            m_Data[i] = value;
    }
    // Makes the stream hold count copies of value within at least the given capacity.
    void Fill(size_t count, size_t capacity, const T& value)
    {
        Reserve(capacity);
        m_Size = 0;
        ResizeFill(count, value);
    }
    void CopyFrom(const ParticleStream& other, size_t capacity)
    {
        Reserve(capacity);
        Resize(other.m_Size);
        if (m_Size != 0)
            std::memcpy(static_cast<void*>(m_Data), other.m_Data, m_Size * sizeof(T));
    }
    void Release()
    {
        if (m_Data != nullptr)
            FreeWithLabel(m_Data, m_Label);
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    size_t size() const { return m_Size; }
    size_t capacity() const { return m_Capacity; }
    T& operator[](size_t index) { return m_Data[index]; }
    const T& operator[](size_t index) const { return m_Data[index]; }

private:
    static constexpr int kAlignment = 16;

    T* m_Data = nullptr;
    MemLabel m_Label;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};
