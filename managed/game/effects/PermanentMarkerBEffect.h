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

    static pravix::String* TextId() { return pravix::Literal<"marker_b">(); }

    PRAVIX_MESSAGE(void, Start) override { StartUncounted(); }
};
} // namespace Game
