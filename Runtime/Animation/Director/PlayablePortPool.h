#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Animation/Director/PlayablePorts.h"

class AtomicStack;

// Free lists of port records per size class, safe from any thread. An empty list makes a record on
// the spot and asks for a refill, which the director's prepare step runs to grow the pool to the peak
// demand seen.
class PlayablePortPool
{
public:
    PlayablePortPool();
    ~PlayablePortPool();
    PlayablePortPool(const PlayablePortPool&) = delete;
    PlayablePortPool& operator=(const PlayablePortPool&) = delete;

    // Empty ports with room for at least as many ports per array as the class holds.
    PlayablePorts* Take(uint32_t sizeClass);
    void Return(PlayablePorts* ports);
    // The ports moved to a record of the next class, or grown in place in the largest class.
    PlayablePorts* Grow(PlayablePorts* ports);
    void Refill();

    uint32_t GetCreatedCount(uint32_t sizeClass) const { return m_Created[sizeClass].load(); }
    uint32_t GetInUseCount(uint32_t sizeClass) const { return m_InUse[sizeClass].load(); }
    bool IsRefillRequested() const { return m_RefillRequested.load(); }

private:
    AtomicStack* m_Free[PlayablePorts::kSizeClassCount];
    std::atomic<uint32_t> m_Created[PlayablePorts::kSizeClassCount] = {};
    std::atomic<uint32_t> m_InUse[PlayablePorts::kSizeClassCount] = {};
    std::atomic<bool> m_RefillRequested{false};
    float m_RefillFactor = 1.0f;
};
