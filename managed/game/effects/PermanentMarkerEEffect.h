#pragma once
#include <cstdint>

#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// A marker that lasts until something ends it; others test for it by its class.
class PermanentMarkerEEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(PermanentMarkerEEffect, UnitEffectBase)
public:
    PermanentMarkerEEffect() = default;

    static pravix::String* TextId() { return pravix::Literal<"marker_e">(); }

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return UnitEffectBase::GetIconName(); }
};
} // namespace Game
