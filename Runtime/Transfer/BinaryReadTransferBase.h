#pragma once
#include <cstdint>

#include "Runtime/Transfer/BlockCacheReader.h"
#include "Runtime/Transfer/SerializeTraits.h"
#include "Runtime/Transfer/StreamingInfo.h"
#include "Runtime/Transfer/TransferCommon.h"

// What the plain and the byte-swapped read backends share; only the value reads differ, so a routine
// compiled for the plain backend carries no byte-order test. Counts read from the data are refused,
// as a read past the end would be (corruption message, zeros), when negative or larger than the bytes
// that remain, before anything is allocated for them.
template <class Derived, bool kSwapped> class BinaryReadTransferBase : public TransferCommon
{
public:
    explicit BinaryReadTransferBase(uint32_t flags, MemLabel label) : TransferCommon(flags, label) {}

    BlockCacheReader& GetCachedReader() { return m_Cache; }

    template <class T> void Transfer(T& value, const char* name, uint32_t metaFlags = kNoMetaFlags);

    void Align() { m_Cache.Align(); }
    void SetFieldVersion(int) {}
    void ReadRaw(void* destination, size_t size) { m_Cache.Read(destination, size); }

    template <class T> void ReadBasic(T& value)
    {
        // Stored bools are bytes that may hold anything; only 0 and 1 are bools.
        if constexpr (std::is_same_v<T, bool>)
        {
            value = m_Cache.ReadByte() != 0;
        }
        else
        {
            m_Cache.ReadValue(value);
            if constexpr (kSwapped)
                value = ByteSwapValue(value);
        }
    }

    void TransferTypelessDataHeader(const char*, int32_t& size) { size = ReadCount(1); }
    // Null data skips the bytes.
    void TransferTypelessData(size_t size, void* data)
    {
        if (size == 0)
            return;
        if (data != nullptr)
            m_Cache.Read(data, size);
        else
            m_Cache.Skip(size);
        m_Cache.Align();
    }
    void TransferStreamingInfo(const char*, StreamingInfo& info)
    {
        Transfer(info.offset, "offset");
        Transfer(info.size, "size");
        Transfer(info.path, "path");
        Align();
    }
    void TransferColorRGBA32(ColorRGBA32& value) { m_Cache.Read(&value, sizeof(value)); }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }

    // The stored count, or 0 once it cannot be right.
    int32_t ReadCount(size_t elementSize)
    {
        int32_t count = 0;
        ReadBasic(count);
        return m_Cache.CheckStoredCount(count, elementSize, m_Cache.GetPosition()) ? count : 0;
    }

protected:
    BlockCacheReader m_Cache;
};

template <class Derived, bool kSwapped>
template <class T>
void BinaryReadTransferBase<Derived, kSwapped>::Transfer(T& value, const char*, uint32_t)
{
    if constexpr (kIsSerializeBasic<T>)
    {
        ReadBasic(value);
    }
    else if constexpr (kIsSerializeString<T>)
    {
        const int32_t count = ReadCount(1);
        value.resize(static_cast<size_t>(count));
        // The string keeps its old contents when it could not grow: step over the characters.
        if (value.size() != static_cast<size_t>(count))
            m_Cache.Skip(static_cast<size_t>(count));
        else if constexpr (kSwapped)
        {
            for (int32_t i = 0; i < count; i++)
                value[i] = static_cast<char>(m_Cache.ReadByte());
        }
        else if (count != 0)
        {
            ReadRaw(value.data(), static_cast<size_t>(count));
        }
        m_Cache.Align();
    }
    else if constexpr (kIsSerializeAnyArray<T>)
    {
        using Element = typename T::value_type;
        const int32_t count = ReadCount(MinimumStoredElementSize<Element>());
        if (!ResizeStoredArray(value, static_cast<size_t>(count), GetMemLabel(), false))
            return;
        if constexpr (!kSwapped && kIsPlainArrayElement<Element>)
        {
            if (count != 0)
                ReadRaw(value.data(), static_cast<size_t>(count) * sizeof(Element));
        }
        else
        {
            for (auto& element : value)
                Self().Transfer(element, "data");
        }
    }
    else if constexpr (requires { value.Transfer(Self()); })
        value.Transfer(Self());
    else if constexpr (!kSwapped && requires { value.TransferRead(m_Cache); })
        value.TransferRead(m_Cache);
    else if constexpr (kSwapped && requires { value.TransferReadSwapped(m_Cache); })
        value.TransferReadSwapped(m_Cache);
    else
        SerializeTraits<T>::Transfer(value, Self());
}
