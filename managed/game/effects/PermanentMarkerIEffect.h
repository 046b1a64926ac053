#pragma once
#include <cstdint>

#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// A marker that lasts until something ends it; others test for it by its class.
class PermanentMarkerIEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(PermanentMarkerIEffect, UnitEffectBase)
public:
    PermanentMarkerIEffect() = default;

    static pravix::String* TextId() { return pravix::Literal<"marker_i">(); }
    // Shared with DamageThresholdAuraEffect.
    static pravix::String* IconName() { return pravix::Literal<"icon_marker_i">(); }

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return IconName(); }
};
} // namespace Game
