#pragma once
#include "managed/game/effects/PermanentMarkerEffect.h"

namespace Game
{
// A marker that lasts until something ends it; others test for it by its class.
class PermanentMarkerIEffect : public PermanentMarkerEffect<PermanentMarkerIEffect>
{
    PRAVIX_OBJECT_THROUGH(PermanentMarkerIEffect, UnitEffectBase, PermanentMarkerEffect)
public:
    PermanentMarkerIEffect() = default;

    static pravix::String* TextId() { return pravix::Literal<"marker_i">(); }
    // Shared with DamageThresholdAuraEffect.
    static pravix::String* IconName() { return pravix::Literal<"icon_marker_i">(); }

    PRAVIX_MESSAGE(void, Start) override { StartUncounted(); }
    pravix::String* GetIconName() override { return IconName(); }
};
} // namespace Game
