#include "Runtime/Networking/NetworkViewID.h"

#include <cstdio>

#include "Platform/RakNet/BitStream.h"

namespace
{
constexpr uint32_t kShortSceneIDLimit = 1024;
constexpr uint32_t kShortScenePrefixLimit = 15;
constexpr uint32_t kLongSceneIDLimit = 16383;
constexpr uint32_t kLongScenePrefixLimit = 32767;
constexpr uint32_t kShortAllocatedIDLimit = 16383;
constexpr uint32_t kLongAllocatedIDLimit = (1u << 29) - 1;
// Bits after the two leading ones: the long form's rest, and the reserved form's.
constexpr uint32_t kLongFormRest = 30;
constexpr uint32_t kReservedFormRest = 62;

// Raw fields go as the value's little-endian image, whatever the host's order.
void WriteRaw(raknet::BitStream& stream, uint32_t value, uint32_t bits)
{
    uint8_t image[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    stream.WriteBits(image, bits);
}

uint32_t ReadRaw(raknet::BitStream& stream, uint32_t bits)
{
    uint8_t image[4] = {};
    stream.ReadBits(image, bits);
    return uint32_t(image[0]) | uint32_t(image[1]) << 8 | uint32_t(image[2]) << 16 | uint32_t(image[3]) << 24;
}
} // namespace

bool NetworkViewID::Pack(const NetworkViewID& viewID, raknet::BitStream& stream)
{
    if (viewID.m_Type == kSceneViewID)
    {
        if (viewID.m_ID < kShortSceneIDLimit && viewID.m_LevelPrefix <= kShortScenePrefixLimit)
        {
            stream.WriteBit(false);
            stream.WriteBit(false);
            WriteRaw(stream, viewID.m_LevelPrefix, 4);
            WriteRaw(stream, viewID.m_ID, 10);
            return true;
        }
        if (viewID.m_ID > kLongSceneIDLimit || viewID.m_LevelPrefix > kLongScenePrefixLimit)
            return false;
        stream.WriteBit(true);
        stream.WriteBit(false);
        stream.WriteBit(false);
        WriteRaw(stream, viewID.m_LevelPrefix, 15);
        WriteRaw(stream, viewID.m_ID, 14);
        return true;
    }
    if (viewID.m_ID <= kShortAllocatedIDLimit)
    {
        stream.WriteBit(false);
        stream.WriteBit(true);
        WriteRaw(stream, viewID.m_ID, 14);
        return true;
    }
    if (viewID.m_ID > kLongAllocatedIDLimit)
        return false;
    stream.WriteBit(true);
    stream.WriteBit(false);
    stream.WriteBit(true);
    WriteRaw(stream, viewID.m_ID, 29);
    return true;
}

bool NetworkViewID::Unpack(NetworkViewID& viewID, raknet::BitStream& stream)
{
    viewID = NetworkViewID{};
    if (stream.GetNumberOfUnreadBits() < 16)
        return false;
    bool isLong = false, allocated = false;
    stream.ReadBit(isLong);
    if (!isLong)
    {
        stream.ReadBit(allocated);
        viewID.m_Type = allocated ? kAllocatedViewID : kSceneViewID;
        if (allocated)
            viewID.m_ID = ReadRaw(stream, 14);
        else
        {
            viewID.m_LevelPrefix = ReadRaw(stream, 4);
            viewID.m_ID = ReadRaw(stream, 10);
        }
        return true;
    }
    bool isReserved = false;
    stream.ReadBit(isReserved);
    if (stream.GetNumberOfUnreadBits() < (isReserved ? kReservedFormRest : kLongFormRest))
        return false;
    stream.ReadBit(allocated);
    if (isReserved)
    {
        stream.IgnoreBits(kReservedFormRest - 1);
        viewID.m_Type = allocated ? kAllocatedViewID : kSceneViewID;
        return true;
    }
    viewID.m_Type = allocated ? kAllocatedViewID : kSceneViewID;
    if (allocated)
        viewID.m_ID = ReadRaw(stream, 29);
    else
    {
        viewID.m_LevelPrefix = ReadRaw(stream, 15);
        viewID.m_ID = ReadRaw(stream, 14);
    }
    return true;
}

std::string NetworkViewID::ToString(const NetworkViewID& viewID)
{
    char text[128];
    if (viewID.m_Type == kSceneViewID)
        std::snprintf(text, sizeof text, "SceneID: %u Level Prefix: %u", viewID.m_ID, viewID.m_LevelPrefix);
    else
        std::snprintf(text, sizeof text, "AllocatedID: %u", viewID.m_ID);
    return text;
}
