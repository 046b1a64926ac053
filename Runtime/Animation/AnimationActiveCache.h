#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"

class AnimationState;

// The states of a legacy Animation component that take part in its blend, with one bit per state in
// each bound slot's mask, so that runs of slots driven by the same states share one weight
// computation. It holds at most 32 states; a component with more blends without it. Main thread.
class AnimationActiveCache
{
public:
    static constexpr size_t kCapacity = 32;

    // Collects the playing states in order; false when the cache cannot hold them. Masks are kept
    // while the same states play.
    bool Build(AnimationState* const* states, size_t count, size_t slotCount);
    // The states' curves changed: the next build computes the masks again.
    void Reset();

    size_t GetStateCount() const { return m_Count; }
    const AnimationState& GetState(size_t index) const { return *m_States[index]; }
    // Bit k: cached state k has a curve for the slot.
    uint32_t GetSlotMask(size_t slot) const { return m_Masks[slot]; }

private:
    std::array<const AnimationState*, kCapacity> m_States{};
    size_t m_Count = 0;
    bool m_Valid = false;
    dynamic_array<uint32_t> m_Masks{kMemAnimation};
};
