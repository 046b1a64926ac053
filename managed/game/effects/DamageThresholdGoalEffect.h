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

    static pravix::String* TextId() { return pravix::Literal<"threshold_goal">(); }
    // Shared with DamageThresholdResetEffect.
    static pravix::String* IconName() { return pravix::Literal<"icon_counter">(); }
    static pravix::String* LoopName() { return pravix::Literal<"counter_loop">(); }

    pravix::String* GetIconName() override { return IconName(); }

protected:
    pravix::String* KindTextId() override { return TextId(); }
    pravix::String* KindLoopName() override { return LoopName(); }
};
} // namespace Game
