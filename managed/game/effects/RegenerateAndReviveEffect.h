#pragma once
#include <cstdint>

#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Heals its unit by factor of its maximum health at each turn step, and brings the first fallen party unit back
// with half of its own, on the free cell nearest its own, with its effects ended.
class RegenerateAndReviveEffect : public TextedEffect<RegenerateAndReviveEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(RegenerateAndReviveEffect, UnitEffectBase, TextedEffect)
public:
    RegenerateAndReviveEffect() = default;

    static constexpr pravix::TextConstant<"regenerate"> TextId{};
    static constexpr pravix::TextConstant<"icon_regenerate"> IconName{};
    // Shared with the healing pulse and aura.
    static constexpr pravix::TextConstant<"regenerate"> SpriteName{};
    static constexpr float kReviveShare = 0.5f;

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine TurnRoutine() override;

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0.25f;
    static constexpr auto DescribedNumber = &RegenerateAndReviveEffect::factor;

private:
    // Puts the fallen unit back on its cell, or on the free cell nearest it when another unit holds it.
    static void ReturnToBoard(GridUnit* revived);
    pravix::Routine EndEffectsOf(GridUnit* revived);
};
} // namespace Game
