#pragma once
#include <cstdint>

#include "managed/game/effects/DamageOverTimeEffect.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Deals damagePerTurn to its unit at each turn step that does not end it, without keeping its visual.
class DamageOverTimeLightEffect : public TextedEffect<DamageOverTimeLightEffect, EffectTextFamily::kB>
{
    PRAVIX_OBJECT_THROUGH(DamageOverTimeLightEffect, UnitEffectBase, TextedEffect)
public:
    DamageOverTimeLightEffect() = default;

    static constexpr pravix::TextConstant<"damage_over_time_light"> TextId{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine TurnRoutine() override;
    pravix::String* GetIconName() override { return DamageOverTimeEffect::IconName(); }

    PRAVIX_FIELD(damagePerTurn, pravix::kFieldPublic, int32_t) = 0;
    static constexpr auto DescribedNumber = &DamageOverTimeLightEffect::damagePerTurn;

private:
    pravix::Routine ShowRoutine();
};
} // namespace Game
