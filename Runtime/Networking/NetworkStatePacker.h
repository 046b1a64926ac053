#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Networking/NetworkViewID.h"

namespace raknet
{
class BitStream;
}

// Reads or writes one message's typed values over a bit stream. Given a new record it delta-compresses
// against the previous one: an unchanged value goes as a single 0 bit, and both sides record what the other
// now holds. Lives for one message, on its user's stack.
class NetworkStatePacker
{
public:
    // Without a record.
    NetworkStatePacker(raknet::BitStream& stream, bool isReading);
    // With delta compression: `previous` (may be empty) is the last message's record and `newRecord`
    // receives this one's. The new record is cleared but keeps its capacity, so a user that swaps the two
    // between messages stops allocating once they have grown.
    NetworkStatePacker(raknet::BitStream& stream, bool isReading, const std::vector<uint8_t>& previous,
                       std::vector<uint8_t>& newRecord);
    NetworkStatePacker(const NetworkStatePacker&) = delete;
    NetworkStatePacker& operator=(const NetworkStatePacker&) = delete;

    void SerializeBool(bool& value);
    void SerializeByte(uint8_t& value);
    void SerializeShort(int16_t& value);
    void SerializeInt(int32_t& value);
    // A negative maximum delta counts every value as changed.
    void SerializeFloat(float& value, float maxDelta);
    void SerializeVector3(Vector3f& value, float maxDelta);
    void SerializeQuaternion(Quaternionf& value, float maxDelta);
    void SerializeViewID(NetworkViewID& value);
    // Never changes ok: a string that cannot be decoded keeps the previous or the empty text.
    void SerializeString(std::string& value);
    // Without a record only: the given number of bytes, no length.
    void SerializeBytes(uint8_t* bytes, size_t length);

    bool IsReading() const { return m_IsReading; }
    bool IsWriting() const { return !m_IsReading; }
    bool IsDifferent() const { return m_IsDifferent; }
    bool IsOk() const { return m_Ok; }
    bool HasRecord() const { return m_NewRecord != nullptr; }

private:
    void ReadPrevious(void* target, size_t size);
    void AppendRecord(const void* source, size_t size);
    std::string ReadPreviousString();
    template <typename T, typename Unchanged, typename WriteFull, typename ReadFull>
    void SerializeValue(T& value, Unchanged unchanged, WriteFull writeFull, ReadFull readFull);
    bool FloatUnchanged(float value, float previous, float maxDelta) const;

    raknet::BitStream& m_Stream;
    const uint8_t* m_Previous = nullptr;
    uint32_t m_PreviousSize = 0;
    uint32_t m_ReadPosition = 0;
    std::vector<uint8_t>* m_NewRecord = nullptr;
    bool m_IsDifferent = false;
    bool m_IsReading = false;
    bool m_Ok = true;
};
