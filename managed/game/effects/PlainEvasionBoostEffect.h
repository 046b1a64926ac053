#pragma once
#include <cstdint>

#include "managed/game/effects/EvasionBoost.h"

namespace Game
{
// Raises its unit's evasion by factor while it lasts, without a visual.
class PlainEvasionBoostEffect : public EvasionBoost<PlainEvasionBoostEffect>
{
    PRAVIX_OBJECT_THROUGH(PlainEvasionBoostEffect, UnitEffectBase, EvasionBoost)
public:
    PlainEvasionBoostEffect() = default;

    static constexpr pravix::TextConstant<"plainevasionboost"> TextId{};

    PRAVIX_MESSAGE(void, Start) override { StartBoost(); }

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0;
    // What the start added, which the end takes back.
    float evasionAdded = 0;
};

extern template class EvasionBoost<PlainEvasionBoostEffect>;
} // namespace Game
