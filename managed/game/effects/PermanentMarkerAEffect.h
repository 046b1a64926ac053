#pragma once
#include <cstdint>

#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// A marker that lasts until something ends it; others test for it by its class.
class PermanentMarkerAEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(PermanentMarkerAEffect, UnitEffectBase)
public:
    PermanentMarkerAEffect() = default;

    static pravix::String* TextId() { return pravix::Literal<"marker_a">(); }

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return pravix::Literal<"icon_marker_a">(); }
};
} // namespace Game
