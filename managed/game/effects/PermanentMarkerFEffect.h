#pragma once
#include <cstdint>

#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// A marker that lasts until something ends it; others test for it by its class.
class PermanentMarkerFEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(PermanentMarkerFEffect, UnitEffectBase)
public:
    PermanentMarkerFEffect() = default;

    static pravix::String* TextId() { return pravix::Literal<"marker_f">(); }

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return UnitEffectBase::GetIconName(); }
};
} // namespace Game
