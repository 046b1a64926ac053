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

    pravix::Routine TurnRoutine() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return pravix::Literal<"icon_seal">(); }

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0.15f;
};
} // namespace Game
