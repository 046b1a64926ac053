#pragma once
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "Platform/RakNet/Peer.h"

namespace raknet
{
// Drains the peer until a packet satisfies the test or the time is up; keeps every packet seen.
inline bool WaitForPacket(Peer& peer, const std::function<bool(const Packet&)>& test,
                          std::vector<std::vector<uint8_t>>* seen = nullptr, int timeoutMs = 3000)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        while (Packet* packet = peer.Receive())
        {
            bool match = test(*packet);
            if (seen != nullptr)
                seen->push_back(packet->bytes);
            peer.DeallocatePacket(packet);
            if (match)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

inline bool WaitForIdentifier(Peer& peer, uint8_t identifier, int timeoutMs = 3000)
{
    return WaitForPacket(
        peer, [&](const Packet& packet) { return packet.data[0] == identifier; }, nullptr, timeoutMs);
}
} // namespace raknet
