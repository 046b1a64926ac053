#pragma once
#include "managed/game/effects/PermanentMarkerEffect.h"

namespace Game
{
// A marker that lasts until something ends it; others test for it by its class.
class PermanentMarkerFEffect : public PermanentMarkerEffect<PermanentMarkerFEffect>
{
    PRAVIX_OBJECT_THROUGH(PermanentMarkerFEffect, UnitEffectBase, PermanentMarkerEffect)
public:
    PermanentMarkerFEffect() = default;

    static constexpr pravix::TextConstant<"marker_f"> TextId{};

    PRAVIX_MESSAGE(void, Start) override { StartUncounted(); }
};
} // namespace Game
