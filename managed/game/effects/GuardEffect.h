#pragma once
#include <cstdint>

#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Raises its unit's counter chance and evasion, and how much every computer unit is drawn to it, while it lasts.
class GuardEffect : public TextedEffect<GuardEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(GuardEffect, UnitEffectBase, TextedEffect)
public:
    GuardEffect() = default;

    static constexpr pravix::TextConstant<"guard"> TextId{};
    static constexpr pravix::TextConstant<"icon_guard"> IconName{};
    static constexpr pravix::TextConstant<"guard"> VisualName{};
    static constexpr pravix::TextConstant<"guard"> SoundName{};
    static constexpr float kThreat = 0.5f;

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(evasionBonus, pravix::kFieldPublic, float) = 0.15f;
    PRAVIX_FIELD(counterBonus, pravix::kFieldPublic, float) = 1.0f;
    // What the start added, taken back by the end.
    float evasionAdded = 0;
    float counterAdded = 0;
};
} // namespace Game
