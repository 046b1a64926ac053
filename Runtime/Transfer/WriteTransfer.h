#pragma once
#include <cstdint>

#include "Runtime/Transfer/BlockCacheWriter.h"
#include "Runtime/Transfer/SerializeTraits.h"
#include "Runtime/Transfer/StreamingInfo.h"
#include "Runtime/Transfer/TransferCommon.h"

// The binary write backend: values packed in host order without padding, 4-byte alignment only
// where a routine calls Align. Arrays are a 32-bit count and the elements; strings align after
// themselves. Create one per object: InitWrite, the object's routine, CompleteWriting.
class WriteTransfer : public TransferCommon
{
public:
    static constexpr int64_t kDefaultBuildTarget = -2;

    explicit WriteTransfer(uint32_t flags = 0, int64_t buildTarget = kDefaultBuildTarget)
        : TransferCommon(flags, kMemTempLabels), m_BuildTarget(buildTarget)
    {
    }

    void InitWrite(CacheWriterBase& cacher) { m_Cache.InitWrite(cacher); }
    bool CompleteWriting() { return m_Cache.CompleteWriting(); }
    BlockCacheWriter& GetCachedWriter() { return m_Cache; }
    size_t GetPosition() const { return m_Cache.GetPosition(); }
    int64_t GetBuildTarget() const { return m_BuildTarget; }

    template <class T> void Transfer(T& value, const char* name, uint32_t metaFlags = kNoMetaFlags);

    void Align() { m_Cache.Align(); }
    void SetFieldVersion(int) {}
    void WriteRaw(const void* data, size_t size) { m_Cache.Write(data, size); }

    void TransferTypelessDataHeader(const char*, int32_t& size) { m_Cache.WriteValue(size); }
    void TransferTypelessData(size_t size, const void* data)
    {
        m_Cache.Write(data, size);
        m_Cache.Align();
    }
    void TransferStreamingInfo(const char*, StreamingInfo& info)
    {
        Transfer(info.offset, "offset");
        Transfer(info.size, "size");
        Transfer(info.path, "path");
        Align();
    }
    void TransferColorRGBA32(ColorRGBA32& value) { m_Cache.Write(&value, sizeof(value)); }

private:
    BlockCacheWriter m_Cache;
    int64_t m_BuildTarget;
};

template <class T> void WriteTransfer::Transfer(T& value, const char*, uint32_t)
{
    if constexpr (kIsSerializeBasic<T>)
    {
        m_Cache.WriteValue(value);
    }
    else if constexpr (kIsSerializeString<T>)
    {
        const int32_t count = static_cast<int32_t>(value.size());
        m_Cache.WriteValue(count);
        for (char c : value)
            m_Cache.WriteByte(static_cast<uint8_t>(c));
        m_Cache.Align();
    }
    else if constexpr (kIsSerializeAnyArray<T>)
    {
        const int32_t count = static_cast<int32_t>(value.size());
        m_Cache.WriteValue(count);
        for (auto& element : value)
            Transfer(element, "data");
    }
    else if constexpr (requires { value.Transfer(*this); })
        value.Transfer(*this);
    else if constexpr (requires { value.TransferWrite(m_Cache); })
        value.TransferWrite(m_Cache);
    else
        SerializeTraits<T>::Transfer(value, *this);
}
