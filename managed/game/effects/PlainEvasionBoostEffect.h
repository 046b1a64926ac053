#pragma once
#include <cstdint>

#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// Raises its unit's evasion by factor while it lasts, without a visual.
class PlainEvasionBoostEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(PlainEvasionBoostEffect, UnitEffectBase)
public:
    PlainEvasionBoostEffect() = default;

    static pravix::String* TextId() { return pravix::Literal<"plainevasionboost">(); }

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return pravix::Literal<"icon_evade">(); }

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0;
    // What the start added, which the end takes back.
    float evasionAdded = 0;
};
} // namespace Game
