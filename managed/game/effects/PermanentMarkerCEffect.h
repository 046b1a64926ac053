#pragma once
#include "managed/game/effects/PermanentMarkerEffect.h"

namespace Game
{
// A marker that lasts until something ends it; others test for it by its class. Its icon is the rewind's.
class PermanentMarkerCEffect : public PermanentMarkerEffect<PermanentMarkerCEffect>
{
    PRAVIX_OBJECT_THROUGH(PermanentMarkerCEffect, UnitEffectBase, PermanentMarkerEffect)
public:
    PermanentMarkerCEffect() = default;

    static constexpr pravix::TextConstant<"marker_c"> TextId{};

    PRAVIX_MESSAGE(void, Start) override { StartUncounted(); }
    pravix::String* GetIconName() override { return pravix::Literal<"icon_rewind">(); }
};
} // namespace Game
