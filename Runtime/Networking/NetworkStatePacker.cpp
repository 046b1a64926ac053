#include "Runtime/Networking/NetworkStatePacker.h"

#include <cmath>
#include <cstring>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/StringCompressor.h"

namespace
{
constexpr uint32_t kMaxStringCharacters = 4096;
} // namespace

NetworkStatePacker::NetworkStatePacker(raknet::BitStream& stream, bool isReading)
    : m_Stream(stream), m_IsReading(isReading)
{
}

NetworkStatePacker::NetworkStatePacker(raknet::BitStream& stream, bool isReading, const std::vector<uint8_t>& previous,
                                       std::vector<uint8_t>& newRecord)
    : m_Stream(stream), m_Previous(previous.data()), m_PreviousSize(static_cast<uint32_t>(previous.size())),
      m_NewRecord(&newRecord), m_IsReading(isReading)
{
    newRecord.clear();
}

// The position never passes the record's end, so what remains is a subtraction that cannot wrap; once a
// value runs past the end every later one does too.
void NetworkStatePacker::ReadPrevious(void* target, size_t size)
{
    if (size <= m_PreviousSize - m_ReadPosition)
    {
        std::memcpy(target, m_Previous + m_ReadPosition, size);
        m_ReadPosition += static_cast<uint32_t>(size);
        return;
    }
    std::memset(target, 0, size);
    m_ReadPosition = m_PreviousSize;
}

void NetworkStatePacker::AppendRecord(const void* source, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    m_NewRecord->insert(m_NewRecord->end(), bytes, bytes + size);
}

std::string NetworkStatePacker::ReadPreviousString()
{
    uint32_t length = 0;
    ReadPrevious(&length, 4);
    if (length == 0)
        return std::string();
    if (length > m_PreviousSize - m_ReadPosition)
    {
        m_ReadPosition = m_PreviousSize;
        return std::string();
    }
    std::string text(reinterpret_cast<const char*>(m_Previous + m_ReadPosition), length);
    m_ReadPosition += length;
    return text;
}

bool NetworkStatePacker::FloatUnchanged(float value, float previous, float maxDelta) const
{
    float difference = std::fabs(value - previous);
    return maxDelta >= 0.0f && !std::isnan(difference) && difference <= maxDelta;
}

// The record holds each value's memory image; T is a plain value type.
template <typename T, typename Unchanged, typename WriteFull, typename ReadFull>
void NetworkStatePacker::SerializeValue(T& value, Unchanged unchanged, WriteFull writeFull, ReadFull readFull)
{
    if (m_NewRecord == nullptr)
    {
        if (m_IsReading)
            m_Ok = readFull(value) && m_Ok;
        else
        {
            writeFull(value);
            m_IsDifferent = true;
        }
        return;
    }
    T previous;
    ReadPrevious(&previous, sizeof previous);
    if (!m_IsReading)
    {
        if (unchanged(value, previous))
        {
            m_Stream.WriteBit(false);
            AppendRecord(&previous, sizeof previous);
            return;
        }
        m_Stream.WriteBit(true);
        writeFull(value);
        AppendRecord(&value, sizeof value);
        m_IsDifferent = true;
        return;
    }
    bool changed = false;
    if (!m_Stream.ReadBit(changed))
    {
        m_Ok = false;
        value = previous;
    }
    else if (changed)
    {
        T read = previous;
        if (!readFull(read))
            m_Ok = false;
        value = read;
    }
    else
        value = previous;
    AppendRecord(&value, sizeof value);
}

void NetworkStatePacker::SerializeBool(bool& value)
{
    if (m_NewRecord == nullptr)
    {
        if (m_IsReading)
            m_Ok = m_Stream.ReadBit(value) && m_Ok;
        else
        {
            m_Stream.WriteBit(value);
            m_IsDifferent = true;
        }
        return;
    }
    uint8_t previous = 0;
    ReadPrevious(&previous, 1);
    if (m_IsReading)
    {
        if (!m_Stream.ReadBit(value))
            m_Ok = false;
    }
    else
    {
        m_Stream.WriteBit(value);
        if (uint8_t(value) != previous)
            m_IsDifferent = true;
    }
    uint8_t recorded = value ? 1 : 0;
    AppendRecord(&recorded, 1);
}

void NetworkStatePacker::SerializeByte(uint8_t& value)
{
    SerializeValue(
        value, [](uint8_t a, uint8_t b) { return a == b; }, [this](uint8_t v) { m_Stream.WriteByte(v); },
        [this](uint8_t& v) { return m_Stream.ReadByte(v); });
}

void NetworkStatePacker::SerializeShort(int16_t& value)
{
    SerializeValue(
        value, [](int16_t a, int16_t b) { return a == b; },
        [this](int16_t v) { m_Stream.WriteU16(static_cast<uint16_t>(v)); },
        [this](int16_t& v)
        {
            uint16_t bits = 0;
            if (!m_Stream.ReadU16(bits))
                return false;
            v = static_cast<int16_t>(bits);
            return true;
        });
}

void NetworkStatePacker::SerializeInt(int32_t& value)
{
    SerializeValue(
        value, [](int32_t a, int32_t b) { return a == b; }, [this](int32_t v) { m_Stream.WriteI32(v); },
        [this](int32_t& v) { return m_Stream.ReadI32(v); });
}

void NetworkStatePacker::SerializeFloat(float& value, float maxDelta)
{
    SerializeValue(
        value, [&](float a, float b) { return FloatUnchanged(a, b, maxDelta); },
        [this](float v) { m_Stream.WriteFloat(v); }, [this](float& v) { return m_Stream.ReadFloat(v); });
}

void NetworkStatePacker::SerializeVector3(Vector3f& value, float maxDelta)
{
    SerializeFloat(value.x, maxDelta);
    SerializeFloat(value.y, maxDelta);
    SerializeFloat(value.z, maxDelta);
}

void NetworkStatePacker::SerializeQuaternion(Quaternionf& value, float maxDelta)
{
    SerializeFloat(value.x, maxDelta);
    SerializeFloat(value.y, maxDelta);
    SerializeFloat(value.z, maxDelta);
    SerializeFloat(value.w, maxDelta);
}

void NetworkStatePacker::SerializeViewID(NetworkViewID& value)
{
    SerializeValue(
        value, [](const NetworkViewID& a, const NetworkViewID& b) { return a == b; },
        [this](const NetworkViewID& v)
        {
            if (!NetworkViewID::Pack(v, m_Stream))
                m_Ok = false;
        },
        [this](NetworkViewID& v) { return NetworkViewID::Unpack(v, m_Stream); });
}

void NetworkStatePacker::SerializeString(std::string& value)
{
    raknet::StringCompressor& compressor = raknet::StringCompressor::Instance();
    if (m_NewRecord == nullptr)
    {
        if (m_IsReading)
        {
            if (!compressor.DecodeString(value, kMaxStringCharacters, m_Stream))
                value.clear();
        }
        else
        {
            compressor.EncodeString(value, kMaxStringCharacters, m_Stream);
            m_IsDifferent = true;
        }
        return;
    }
    std::string previous = ReadPreviousString();
    if (!m_IsReading)
    {
        bool changed = previous != value;
        m_Stream.WriteBit(changed);
        if (changed)
        {
            compressor.EncodeString(value, kMaxStringCharacters, m_Stream);
            m_IsDifferent = true;
        }
    }
    else
    {
        bool changed = false;
        if (m_Stream.ReadBit(changed) && changed)
        {
            std::string decoded;
            value = compressor.DecodeString(decoded, kMaxStringCharacters, m_Stream) ? decoded : previous;
        }
        else
            value = previous;
    }
    uint32_t length = static_cast<uint32_t>(value.size());
    AppendRecord(&length, 4);
    AppendRecord(value.data(), value.size());
}

void NetworkStatePacker::SerializeBytes(uint8_t* bytes, size_t length)
{
    if (m_IsReading)
        m_Ok = m_Stream.ReadBytes(bytes, length) && m_Ok;
    else
    {
        m_Stream.WriteBytes(bytes, length);
        m_IsDifferent = true;
    }
}
