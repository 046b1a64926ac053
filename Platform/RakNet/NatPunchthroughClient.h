#pragma once
#include <cstdint>
#include <deque>
#include <map>

#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/SystemAddress.h"

namespace raknet
{
class Peer;

// Our own punch-through exchange, between systems that are both connected to one facilitator:
//   open request (client → facilitator): {kNATOpenRequestMessage, u64 target GUID}
//   unknown target (facilitator → client): {69, u64 target GUID}
//   introduction (facilitator → both): {kNATIntroductionMessage, u64 the other's GUID, the other's address as
//   the facilitator sees it, one bit: this side initiated}
// Each introduced side then sends unconnected pings to the other until a pong comes back from it (the hole is
// open: {74, 1 when we initiated, else 0} from the other's address) or the punch time runs out ({73, bit
// initiated} with the other's GUID). The outcomes come back as packets for the application's dispatcher.
// Main thread, beside the peer it serves.
class NatPunchthroughClient
{
public:
    static constexpr uint8_t kNATOpenRequestMessage = 66;
    static constexpr uint8_t kNATIntroductionMessage = 67;
    static constexpr uint8_t kNATPunchthroughFailedMessage = 73;
    static constexpr uint8_t kNATPunchthroughSucceededMessage = 74;
    static constexpr uint32_t kDefaultPunchTimeMs = 10000;
    static constexpr uint32_t kPingIntervalMs = 100;

    NatPunchthroughClient() = default;
    ~NatPunchthroughClient() { Clear(); }
    NatPunchthroughClient(const NatPunchthroughClient&) = delete;
    NatPunchthroughClient& operator=(const NatPunchthroughClient&) = delete;

    // False when the facilitator is not connected.
    bool OpenNAT(Peer& peer, const RakNetGUID& target, const SystemAddress& facilitator);
    // True when the packet was the exchange's own and is consumed: introductions (taken only from the
    // facilitator, so that no other system can point our pings elsewhere), and pongs from a system being
    // punched to.
    bool OnReceive(Peer& peer, const Packet& packet, const SystemAddress& facilitator, uint64_t nowMs);
    // Pings the systems being punched to and ends the attempts that ran out of time.
    void Update(Peer& peer, uint64_t nowMs);
    // The next outcome packet, or null; the caller owns it (delete).
    Packet* TakeOutcome();
    void SetPunchTime(uint32_t ms) { m_PunchTimeMs = ms; }
    size_t GetAttemptCount() const { return m_Attempts.size(); }
    void Clear();

private:
    struct Attempt
    {
        RakNetGUID guid;
        bool initiated = false;
        uint64_t startMs = 0;
        uint64_t lastPingMs = 0;
    };
    void AddOutcome(const SystemAddress& from, const RakNetGUID& guid, const uint8_t* data, uint32_t length);

    std::map<SystemAddress, Attempt> m_Attempts;
    std::deque<Packet*> m_Outcomes;
    uint32_t m_PunchTimeMs = kDefaultPunchTimeMs;
};
} // namespace raknet
