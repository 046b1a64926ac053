#pragma once
#include <cstdint>

#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// Raises its unit's counter chance and evasion, and how much every computer unit is drawn to it, while it lasts.
class GuardEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(GuardEffect, UnitEffectBase)
public:
    GuardEffect() = default;

    static pravix::String* TextId() { return pravix::Literal<"guard">(); }
    static pravix::String* IconName() { return pravix::Literal<"icon_guard">(); }
    static pravix::String* VisualName() { return pravix::Literal<"guard">(); }
    static pravix::String* SoundName() { return pravix::Literal<"guard">(); }
    static constexpr float kThreat = 0.5f;

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return IconName(); }

    PRAVIX_FIELD(evasionBonus, pravix::kFieldPublic, float) = 0.15f;
    PRAVIX_FIELD(counterBonus, pravix::kFieldPublic, float) = 1.0f;
    // What the start added, taken back by the end.
    float evasionAdded = 0;
    float counterAdded = 0;
};
} // namespace Game
