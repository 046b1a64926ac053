#pragma once
#include <cstdint>

#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// A marker that lasts until something ends it; others test for it by its class.
class PermanentMarkerGEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(PermanentMarkerGEffect, UnitEffectBase)
public:
    PermanentMarkerGEffect() = default;

    static pravix::String* TextId() { return pravix::Literal<"marker_g">(); }

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return UnitEffectBase::GetIconName(); }
};
} // namespace Game
