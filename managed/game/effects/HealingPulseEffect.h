#pragma once
#include <cstdint>

#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Heals the allies within two cells of its unit by factor of their maximum health at each turn step.
class HealingPulseEffect : public TextedEffect<HealingPulseEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(HealingPulseEffect, UnitEffectBase, TextedEffect)
public:
    HealingPulseEffect() = default;

    static constexpr pravix::TextConstant<"healing_pulse"> TextId{};
    static constexpr pravix::TextConstant<"icon_seal"> IconName{};

    pravix::Routine TurnRoutine() override;

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0.15f;
    static constexpr auto DescribedNumber = &HealingPulseEffect::factor;
};
} // namespace Game
