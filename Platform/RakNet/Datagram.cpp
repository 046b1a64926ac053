#include "Platform/RakNet/Datagram.h"

namespace raknet
{
namespace
{
bool ReadBlock(BitStream& stream, uint16_t length, std::vector<uint8_t>& target)
{
    if (length > kMaxDatagramPayload || stream.GetNumberOfUnreadBits() / 8 < length)
        return false;
    target.resize(length);
    return stream.ReadBytes(target.data(), length);
}
} // namespace

void WriteDatagram(const Datagram& datagram, BitStream& stream)
{
    stream.WriteByte(static_cast<uint8_t>(datagram.kind));
    switch (datagram.kind)
    {
    case DatagramKind::kConnectRequest:
        stream.WriteU64(datagram.guid.g);
        stream.WriteU16(static_cast<uint16_t>(datagram.password.size()));
        stream.WriteBytes(datagram.password.data(), datagram.password.size());
        break;
    case DatagramKind::kConnectAccepted:
        stream.WriteU64(datagram.guid.g);
        datagram.seenAddress.Write(stream);
        break;
    case DatagramKind::kConnectRefused:
        stream.WriteByte(datagram.refusal);
        break;
    case DatagramKind::kData:
        stream.WriteByte(static_cast<uint8_t>(datagram.reliability));
        if (IsReliable(datagram.reliability))
            stream.WriteU32(datagram.reliableNumber);
        stream.WriteU32(datagram.orderIndex);
        stream.WriteU16(static_cast<uint16_t>(datagram.payload.size()));
        stream.WriteBytes(datagram.payload.data(), datagram.payload.size());
        break;
    case DatagramKind::kAck:
        stream.WriteU32(datagram.reliableNumber);
        break;
    case DatagramKind::kPing:
    case DatagramKind::kPong:
        stream.WriteU64(datagram.time);
        break;
    case DatagramKind::kKeepAlive:
    case DatagramKind::kDisconnect:
        break;
    }
}

bool ReadDatagram(const uint8_t* bytes, size_t length, Datagram& datagram)
{
    BitStream stream(bytes, length);
    uint8_t kind = 0;
    if (!stream.ReadByte(kind))
        return false;
    datagram = Datagram{};
    datagram.kind = static_cast<DatagramKind>(kind);
    bool ok = false;
    uint16_t count = 0;
    switch (datagram.kind)
    {
    case DatagramKind::kConnectRequest:
    {
        std::vector<uint8_t> password;
        ok = stream.ReadU64(datagram.guid.g) && stream.ReadU16(count) && ReadBlock(stream, count, password);
        datagram.password.assign(password.begin(), password.end());
        break;
    }
    case DatagramKind::kConnectAccepted:
        ok = stream.ReadU64(datagram.guid.g) && datagram.seenAddress.Read(stream);
        break;
    case DatagramKind::kConnectRefused:
        ok = stream.ReadByte(datagram.refusal);
        break;
    case DatagramKind::kData:
    {
        uint8_t reliability = 0;
        ok = stream.ReadByte(reliability) && reliability <= kReliableOrdered;
        datagram.reliability = static_cast<PacketReliability>(reliability);
        if (ok && IsReliable(datagram.reliability))
            ok = stream.ReadU32(datagram.reliableNumber);
        ok = ok && stream.ReadU32(datagram.orderIndex) && stream.ReadU16(count) &&
             ReadBlock(stream, count, datagram.payload) && count > 0;
        break;
    }
    case DatagramKind::kAck:
        ok = stream.ReadU32(datagram.reliableNumber);
        break;
    case DatagramKind::kPing:
    case DatagramKind::kPong:
        ok = stream.ReadU64(datagram.time);
        break;
    case DatagramKind::kKeepAlive:
    case DatagramKind::kDisconnect:
        ok = true;
        break;
    default:
        return false;
    }
    return ok && stream.GetNumberOfUnreadBits() == 0;
}
} // namespace raknet
