#pragma once
#include "managed/game/effects/DamageThresholdEffect.h"

namespace Game
{
// Counts the damage its unit takes; at the threshold the unit's first action is ready at once, its computer
// plays its preset action and the stage's threshold goal is met.
class DamageThresholdGoalEffect : public DamageThresholdEffect
{
    PRAVIX_OBJECT(DamageThresholdGoalEffect, DamageThresholdEffect)
public:
    DamageThresholdGoalEffect() = default;

    static constexpr pravix::TextConstant<"threshold_goal"> TextId{};
    // Shared with DamageThresholdResetEffect.
    static constexpr pravix::TextConstant<"icon_counter"> IconName{};
    static constexpr pravix::TextConstant<"counter_loop"> LoopName{};

    pravix::String* GetIconName() override { return IconName(); }

protected:
    pravix::String* KindTextId() override { return TextId(); }
    pravix::String* KindLoopName() override { return LoopName(); }
};
} // namespace Game
