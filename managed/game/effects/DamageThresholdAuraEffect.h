#pragma once
#include "managed/game/effects/DamageThresholdEffect.h"
#include "managed/game/effects/PermanentMarkerIEffect.h"

namespace Game
{
// Counts the damage its unit takes; at the threshold the unit's first action is ready at once, its computer
// plays its preset action and the stage's rage goal is met.
class DamageThresholdAuraEffect : public DamageThresholdEffect
{
    PRAVIX_OBJECT(DamageThresholdAuraEffect, DamageThresholdEffect)
public:
    DamageThresholdAuraEffect() = default;

    static constexpr pravix::TextConstant<"damage_threshold"> TextId{};
    static constexpr pravix::TextConstant<"rage_aura"> LoopName{};

    pravix::String* GetIconName() override { return PermanentMarkerIEffect::IconName(); }

protected:
    pravix::String* KindTextId() override { return TextId(); }
    pravix::String* KindLoopName() override { return LoopName(); }
};
} // namespace Game
