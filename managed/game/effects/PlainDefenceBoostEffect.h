#pragma once
#include <cstdint>

#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// Raises its unit's defence by factor and flatBonus while it lasts, without a visual.
class PlainDefenceBoostEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(PlainDefenceBoostEffect, UnitEffectBase)
public:
    PlainDefenceBoostEffect() = default;

    static pravix::String* TextId() { return pravix::Literal<"plaindefenceboost">(); }

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return pravix::Literal<"icon_defence">(); }

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(flatBonus, pravix::kFieldPublic, int32_t) = 0;
    // What the start added, which the end takes back.
    int32_t defenceAdded = 0;
};
} // namespace Game
