#pragma once
#include <cstdint>

#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Takes its unit's defence away while it lasts.
class ArmourBreakEffect : public TextedEffect<ArmourBreakEffect, EffectTextFamily::kB>
{
    PRAVIX_OBJECT_THROUGH(ArmourBreakEffect, UnitEffectBase, TextedEffect)
public:
    ArmourBreakEffect() = default;

    static constexpr pravix::TextConstant<"armour_break"> TextId{};
    // Shared with ValueMarkerEffect.
    static constexpr pravix::TextConstant<"icon_break"> IconName{};
    static constexpr pravix::TextConstant<"break"> VisualName{};
    static constexpr pravix::TextConstant<"break"> SoundName{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;

    // The defence the start took away: the end gives back that, keeping what others changed meanwhile.
    PRAVIX_FIELD(defenceRemoved, pravix::kFieldPublic, int32_t) = 0;

private:
    pravix::Routine ShowRoutine();
};
} // namespace Game
