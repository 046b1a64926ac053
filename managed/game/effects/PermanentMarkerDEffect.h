#pragma once
#include "managed/game/effects/PermanentMarkerEffect.h"

namespace Game
{
// A marker that lasts until something ends it; others test for it by its class.
class PermanentMarkerDEffect : public PermanentMarkerEffect<PermanentMarkerDEffect>
{
    PRAVIX_OBJECT_THROUGH(PermanentMarkerDEffect, UnitEffectBase, PermanentMarkerEffect)
public:
    PermanentMarkerDEffect() = default;

    static constexpr pravix::TextConstant<"marker_d"> TextId{};

    PRAVIX_MESSAGE(void, Start) override { StartUncounted(); }
};
} // namespace Game
