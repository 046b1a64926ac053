#pragma once
#include "Platform/Pravix/String.h"

namespace Game
{
struct DashAreaNames
{
    // The burst's and the barrage's impact.
    static constexpr pravix::TextConstant<"burst_impact"> ImpactSound{};
    static constexpr pravix::TextConstant<"strike"> AttackAnimationB{};
};
} // namespace Game
