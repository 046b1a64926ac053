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

    static constexpr pravix::TextConstant<"marker_i"> TextId{};
    // Shared with DamageThresholdAuraEffect.
    static constexpr pravix::TextConstant<"icon_marker_i"> IconName{};

    PRAVIX_MESSAGE(void, Start) override { StartUncounted(); }
    pravix::String* GetIconName() override { return IconName(); }
};
} // namespace Game
