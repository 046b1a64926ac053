#pragma once
#include "managed/game/effects/EmpowerEffect.h"
#include "managed/game/effects/PermanentMarkerEffect.h"

namespace Game
{
// A marker that lasts until something ends it; others test for it by its class.
class PermanentMarkerHEffect : public PermanentMarkerEffect<PermanentMarkerHEffect>
{
    PRAVIX_OBJECT_THROUGH(PermanentMarkerHEffect, UnitEffectBase, PermanentMarkerEffect)
public:
    PermanentMarkerHEffect() = default;

    static constexpr pravix::TextConstant<"marker_h"> TextId{};

    PRAVIX_MESSAGE(void, Start) override { StartUncounted(); }
    pravix::String* GetIconName() override { return EmpowerEffect::IconName(); }
};
} // namespace Game
