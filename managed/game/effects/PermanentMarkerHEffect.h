#pragma once
#include <cstdint>

#include "managed/game/effects/EmpowerEffect.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// A marker that lasts until something ends it; others test for it by its class.
class PermanentMarkerHEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(PermanentMarkerHEffect, UnitEffectBase)
public:
    PermanentMarkerHEffect() = default;

    static pravix::String* TextId() { return pravix::Literal<"marker_h">(); }

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return EmpowerEffect::IconName(); }
};
} // namespace Game
