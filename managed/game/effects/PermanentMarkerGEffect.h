#pragma once
#include "managed/game/effects/PermanentMarkerEffect.h"

namespace Game
{
// A marker that lasts until something ends it; others test for it by its class.
class PermanentMarkerGEffect : public PermanentMarkerEffect<PermanentMarkerGEffect>
{
    PRAVIX_OBJECT_THROUGH(PermanentMarkerGEffect, UnitEffectBase, PermanentMarkerEffect)
public:
    PermanentMarkerGEffect() = default;

    static constexpr pravix::TextConstant<"marker_g"> TextId{};

    PRAVIX_MESSAGE(void, Start) override { StartUncounted(); }
};
} // namespace Game
