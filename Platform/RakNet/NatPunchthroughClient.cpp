#include "Platform/RakNet/NatPunchthroughClient.h"

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/Peer.h"

namespace raknet
{
bool NatPunchthroughClient::OpenNAT(Peer& peer, const RakNetGUID& target, const SystemAddress& facilitator)
{
    if (!peer.IsConnected(facilitator))
        return false;
    BitStream request;
    request.WriteByte(kNATOpenRequestMessage);
    request.WriteU64(target.g);
    return peer.Send(request, kHighPriority, kReliableOrdered, 0, facilitator, false);
}

bool NatPunchthroughClient::OnReceive(Peer& peer, const Packet& packet, const SystemAddress& facilitator,
                                      uint64_t nowMs)
{
    if (packet.length == 0)
        return false;
    if (packet.data[0] == kNATIntroductionMessage)
    {
        // Only the facilitator introduces, and only over a connection.
        if (packet.systemAddress != facilitator || !peer.IsConnected(packet.systemAddress))
            return true;
        BitStream stream(packet.data, packet.length);
        stream.IgnoreBits(8);
        Attempt attempt;
        SystemAddress other;
        if (!stream.ReadU64(attempt.guid.g) || !other.Read(stream) || !stream.ReadBit(attempt.initiated))
            return true;
        attempt.startMs = nowMs;
        m_Attempts[other] = attempt;
        peer.Ping(other.AddressText().c_str(), other.port);
        m_Attempts[other].lastPingMs = nowMs;
        return true;
    }
    if (packet.data[0] == kPongMessage)
    {
        auto found = m_Attempts.find(packet.systemAddress);
        if (found == m_Attempts.end())
            return false;
        const uint8_t outcome[] = {kNATPunchthroughSucceededMessage, uint8_t(found->second.initiated ? 1 : 0)};
        AddOutcome(packet.systemAddress, found->second.guid, outcome, sizeof(outcome));
        m_Attempts.erase(found);
        return true;
    }
    return false;
}

void NatPunchthroughClient::Update(Peer& peer, uint64_t nowMs)
{
    for (auto attempt = m_Attempts.begin(); attempt != m_Attempts.end();)
    {
        if (nowMs - attempt->second.startMs >= m_PunchTimeMs)
        {
            BitStream failed;
            failed.WriteByte(kNATPunchthroughFailedMessage);
            failed.WriteBit(attempt->second.initiated);
            AddOutcome(attempt->first, attempt->second.guid, failed.GetData(), failed.GetNumberOfBytesUsed());
            attempt = m_Attempts.erase(attempt);
            continue;
        }
        if (nowMs - attempt->second.lastPingMs >= kPingIntervalMs)
        {
            peer.Ping(attempt->first.AddressText().c_str(), attempt->first.port);
            attempt->second.lastPingMs = nowMs;
        }
        ++attempt;
    }
}

Packet* NatPunchthroughClient::TakeOutcome()
{
    if (m_Outcomes.empty())
        return nullptr;
    Packet* packet = m_Outcomes.front();
    m_Outcomes.pop_front();
    return packet;
}

void NatPunchthroughClient::Clear()
{
    m_Attempts.clear();
    for (Packet* packet : m_Outcomes)
        delete packet;
    m_Outcomes.clear();
}

void NatPunchthroughClient::AddOutcome(const SystemAddress& from, const RakNetGUID& guid, const uint8_t* data,
                                       uint32_t length)
{
    auto* packet = new Packet;
    packet->systemAddress = from;
    packet->guid = guid;
    packet->bytes.assign(data, data + length);
    packet->data = packet->bytes.data();
    packet->length = length;
    packet->bitSize = length * 8;
    m_Outcomes.push_back(packet);
}
} // namespace raknet
