#pragma once
#include "managed/game/effects/DamageThresholdEffect.h"
#include "managed/game/effects/DamageThresholdGoalEffect.h"

namespace Game
{
// Counts the damage its unit takes; at the threshold the unit's reset actions are ready at once and its
// computer stops weighing its second and extra actions.
class DamageThresholdResetEffect : public DamageThresholdEffect
{
    PRAVIX_OBJECT(DamageThresholdResetEffect, DamageThresholdEffect)
public:
    DamageThresholdResetEffect() = default;

    static constexpr pravix::TextConstant<"threshold_reset"> TextId{};
    static constexpr pravix::TextConstant<"reset_loop"> LoopName{};

    pravix::String* GetIconName() override { return DamageThresholdGoalEffect::IconName(); }

protected:
    pravix::String* KindTextId() override { return TextId(); }
    pravix::String* KindLoopName() override { return LoopName(); }
    void Fire() override;
};
} // namespace Game
