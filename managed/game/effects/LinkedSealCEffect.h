#pragma once
#include <cstdint>

#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// When it ends it ends its partner effect on the seal bearer among the marked units; a seal without a bearer, or
// whose bearer lacks the partner, simply goes.
class LinkedSealCEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(LinkedSealCEffect, UnitEffectBase)
public:
    LinkedSealCEffect() = default;

    static pravix::String* TextId() { return pravix::Literal<"seal_c">(); }

    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return pravix::Literal<"icon_seal">(); }
};
} // namespace Game
