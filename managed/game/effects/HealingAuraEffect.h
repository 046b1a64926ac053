#pragma once
#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/game/effects/EffectSettings.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Heals the allies beside its unit by factor of their maximum health at each turn step, under a looping aura.
class HealingAuraEffect : public TextedEffect<HealingAuraEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(HealingAuraEffect, UnitEffectBase, TextedEffect)
public:
    HealingAuraEffect() = default;

    static constexpr pravix::TextConstant<"healing_aura"> TextId{};
    static constexpr pravix::TextConstant<"icon_seal"> IconName{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine TurnRoutine() override;
    pravix::Routine EndRoutine() override;

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0.2f;
    static constexpr auto DescribedNumber = &HealingAuraEffect::factor;
    pravix::Ref<TessalyEngine::GameObject> aura;
    // Handed over unchanged by the configured self effect; the aura itself reads only factor.
    PRAVIX_FIELD(settings, pravix::kFieldPublic, EffectSettings);
};
} // namespace Game
