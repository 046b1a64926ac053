#pragma once
#include <cstdint>

#include "managed/game/input/HelmRange.h"

namespace Game
{
// A raw input of a device without a profile: a control type code (analogs 42..61, buttons 62..81) and the
// span it is bound over.
struct HelmRawInput
{
    int32_t Code = 0;
    HelmRangeKind Kind = HelmRangeKind::Empty;

    static constexpr HelmRawInput None() { return {}; }
    int32_t GetHashCode() const { return Code ^ static_cast<int32_t>(Kind); }
    friend bool operator==(const HelmRawInput& a, const HelmRawInput& b) = default;
};
static_assert(sizeof(HelmRawInput) == 8);
} // namespace Game
