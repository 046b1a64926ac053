#pragma once
#include "managed/game/effects/PermanentMarkerEffect.h"

namespace Game
{
// A marker that lasts until something ends it; others test for it by its class.
class PermanentMarkerJEffect : public PermanentMarkerEffect<PermanentMarkerJEffect>
{
    PRAVIX_OBJECT_THROUGH(PermanentMarkerJEffect, UnitEffectBase, PermanentMarkerEffect)
public:
    PermanentMarkerJEffect() = default;

    static constexpr pravix::TextConstant<"marker_j"> TextId{};

    PRAVIX_MESSAGE(void, Start) override { StartUncounted(); }
    pravix::String* GetIconName() override { return pravix::Literal<"icon_marker_j">(); }
};
} // namespace Game
