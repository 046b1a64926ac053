#pragma once
#include <cstdint>

#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// Heals the allies within two cells of its unit by factor of their maximum health at each turn step.
class HealingPulseEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(HealingPulseEffect, UnitEffectBase)
public:
    HealingPulseEffect() = default;

    static constexpr pravix::TextConstant<"healing_pulse"> TextId{};

    pravix::Routine TurnRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return pravix::Literal<"icon_seal">(); }

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0.15f;
};
} // namespace Game
