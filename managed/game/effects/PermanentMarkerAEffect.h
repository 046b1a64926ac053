#pragma once
#include "managed/game/effects/PermanentMarkerEffect.h"

namespace Game
{
// A marker that lasts until something ends it; others test for it by its class.
class PermanentMarkerAEffect : public PermanentMarkerEffect<PermanentMarkerAEffect>
{
    PRAVIX_OBJECT_THROUGH(PermanentMarkerAEffect, UnitEffectBase, PermanentMarkerEffect)
public:
    PermanentMarkerAEffect() = default;

    static constexpr pravix::TextConstant<"marker_a"> TextId{};

    PRAVIX_MESSAGE(void, Start) override { StartUncounted(); }
    pravix::String* GetIconName() override { return pravix::Literal<"icon_marker_a">(); }
};
} // namespace Game
