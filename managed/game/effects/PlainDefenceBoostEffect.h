#pragma once
#include <cstdint>

#include "managed/game/effects/DefenceBoost.h"

namespace Game
{
// Raises its unit's defence by factor and flatBonus while it lasts, without a visual.
class PlainDefenceBoostEffect : public DefenceBoost<PlainDefenceBoostEffect>
{
    PRAVIX_OBJECT_THROUGH(PlainDefenceBoostEffect, UnitEffectBase, DefenceBoost)
public:
    PlainDefenceBoostEffect() = default;

    static constexpr pravix::TextConstant<"plaindefenceboost"> TextId{};

    PRAVIX_MESSAGE(void, Start) override { StartBoost(); }

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(flatBonus, pravix::kFieldPublic, int32_t) = 0;
    // What the start added, which the end takes back.
    int32_t defenceAdded = 0;
};

extern template class DefenceBoost<PlainDefenceBoostEffect>;
} // namespace Game
