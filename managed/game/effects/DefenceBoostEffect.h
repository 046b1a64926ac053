#pragma once
#include <cstdint>

#include "managed/game/effects/BoostVisual.h"
#include "managed/game/effects/DefenceBoost.h"

namespace Game
{
// Raises its unit's defence by factor and flatBonus while it lasts.
class DefenceBoostEffect : public DefenceBoost<DefenceBoostEffect>
{
    PRAVIX_OBJECT_THROUGH(DefenceBoostEffect, UnitEffectBase, DefenceBoost)
public:
    DefenceBoostEffect() = default;

    static constexpr pravix::TextConstant<"defenceboost"> TextId{};
    static BoostVisual Visual() { return {0.2f, BoostVisual::GuardSprite(), 0.02f, BoostVisual::GuardSound(), 0.35f}; }

    PRAVIX_MESSAGE(void, Start) override { StartBoost(); }

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(flatBonus, pravix::kFieldPublic, int32_t) = 0;
    // What the start added, which the end takes back.
    int32_t defenceAdded = 0;
};

extern template class DefenceBoost<DefenceBoostEffect>;
} // namespace Game
