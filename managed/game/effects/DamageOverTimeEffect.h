#pragma once
#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Deals damagePerTurn to its unit at each turn step that does not end it.
class DamageOverTimeEffect : public TextedEffect<DamageOverTimeEffect, EffectTextFamily::kB>
{
    PRAVIX_OBJECT_THROUGH(DamageOverTimeEffect, UnitEffectBase, TextedEffect)
public:
    DamageOverTimeEffect() = default;

    static constexpr pravix::TextConstant<"damage_over_time"> TextId{};
    // Shared with DamageOverTimeLightEffect.
    static constexpr pravix::TextConstant<"icon_burn"> IconName{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine TurnRoutine() override;
    pravix::Routine EndRoutine() override;

    PRAVIX_FIELD(damagePerTurn, pravix::kFieldPublic, int32_t) = 0;
    static constexpr auto DescribedNumber = &DamageOverTimeEffect::damagePerTurn;
    pravix::Ref<TessalyEngine::GameObject> visual;

private:
    pravix::Routine ShowRoutine();
};
} // namespace Game
