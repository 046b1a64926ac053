#pragma once
#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Strikes the computer side's units beside its unit, whichever side it is on, at each turn step with its own attack
// times factor, under a looping aura.
class DamageAuraEffect : public TextedEffect<DamageAuraEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(DamageAuraEffect, UnitEffectBase, TextedEffect)
public:
    DamageAuraEffect() = default;

    static constexpr pravix::TextConstant<"damage_aura"> TextId{};
    static constexpr pravix::TextConstant<"icon_damage_aura"> IconName{};
    static constexpr pravix::TextConstant<"damage_aura"> SpriteName{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine TurnRoutine() override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 1.5f;
    // The strike range last shown, 0 until the first step.
    int32_t shownMin = 0;
    int32_t shownMax = 0;
    pravix::Ref<TessalyEngine::GameObject> aura;
};
} // namespace Game
