#pragma once
#include "managed/game/effects/PermanentMarkerEffect.h"

namespace Game
{
// A marker that lasts until something ends it; others test for it by its class.
class PermanentMarkerEEffect : public PermanentMarkerEffect<PermanentMarkerEEffect>
{
    PRAVIX_OBJECT_THROUGH(PermanentMarkerEEffect, UnitEffectBase, PermanentMarkerEffect)
public:
    PermanentMarkerEEffect() = default;

    static constexpr pravix::TextConstant<"marker_e"> TextId{};

    PRAVIX_MESSAGE(void, Start) override { StartUncounted(); }
};
} // namespace Game
