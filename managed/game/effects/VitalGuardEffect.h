#pragma once
#include <cstdint>

#include "managed/game/effects/BoostVisual.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Raises its unit's defence by 7 % of its maximum health while it lasts. It shows no status icon: its start
// leaves the id and the unit unset.
class VitalGuardEffect : public TextedEffect<VitalGuardEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(VitalGuardEffect, UnitEffectBase, TextedEffect)
public:
    VitalGuardEffect() = default;

    static constexpr pravix::TextConstant<"vital_guard"> TextId{};
    static constexpr pravix::TextConstant<"icon_defence"> IconName{};
    static constexpr float kHealthShare = 0.07f;
    static BoostVisual Visual() { return {0.2f, BoostVisual::GuardSprite(), 0.02f, BoostVisual::GuardSound(), 0.4f}; }

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;

    // Written by the adder and shown; the guard itself does not use it.
    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0;
    static constexpr auto DescribedNumber = &VitalGuardEffect::factor;
    pravix::Ref<GridUnit> guardedUnit;
    // What the start added, which the end takes back.
    int32_t defenceAdded = 0;
};
} // namespace Game
