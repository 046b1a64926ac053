#pragma once
#include "managed/game/effects/PermanentMarkerEffect.h"

namespace Game
{
// A marker that lasts until something ends it; others test for it by its class.
class PermanentMarkerBEffect : public PermanentMarkerEffect<PermanentMarkerBEffect>
{
    PRAVIX_OBJECT_THROUGH(PermanentMarkerBEffect, UnitEffectBase, PermanentMarkerEffect)
public:
    PermanentMarkerBEffect() = default;

    static constexpr pravix::TextConstant<"marker_b"> TextId{};

    PRAVIX_MESSAGE(void, Start) override { StartUncounted(); }
};
} // namespace Game
