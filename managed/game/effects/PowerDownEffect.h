#pragma once

#include "managed/game/effects/AttackChange.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Lowers its unit's two power values by `factor` while it lasts, with a short visual and a sound as it takes
// hold; its end gives back exactly what it took.
class PowerDownEffect : public TextedEffect<PowerDownEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(PowerDownEffect, UnitEffectBase, TextedEffect)
public:
    PowerDownEffect() = default;

    static constexpr pravix::TextConstant<"power_down"> TextId{};
    static constexpr pravix::TextConstant<"power_down"> VisualName{};
    static constexpr pravix::TextConstant<"power_down"> SoundName{};
    static constexpr pravix::TextConstant<"PowerDownIcon"> IconName{};
    static constexpr float kShowDelay = 0.2f;
    static constexpr float kSoundVolume = 0.35f;

    // Without a unit the effect removes itself at once.
    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;

    // The fraction of each power taken.
    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0;
    static constexpr auto DescribedNumber = &PowerDownEffect::factor;
    AttackChange powerChange;

private:
    pravix::Routine ShowRoutine();
};
} // namespace Game
