#pragma once
#include <cstdint>

#include "managed/game/effects/BoostVisual.h"
#include "managed/game/effects/EvasionBoost.h"

namespace Game
{
// Raises its unit's evasion by factor while it lasts.
class EvasionBoostEffect : public EvasionBoost<EvasionBoostEffect>
{
    PRAVIX_OBJECT_THROUGH(EvasionBoostEffect, UnitEffectBase, EvasionBoost)
public:
    EvasionBoostEffect() = default;

    static constexpr pravix::TextConstant<"evasionboost"> TextId{};
    static BoostVisual Visual()
    {
        return {0.34f, BoostVisual::GuardSprite(), 0.02f, BoostVisual::EvasionSound(), 0.35f};
    }

    PRAVIX_MESSAGE(void, Start) override { StartBoost(); }

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0;
    // What the start added, which the end takes back.
    float evasionAdded = 0;
};

extern template class EvasionBoost<EvasionBoostEffect>;
} // namespace Game
