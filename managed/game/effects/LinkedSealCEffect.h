#pragma once
#include "managed/game/effects/LinkedSealEffect.h"

namespace Game
{
// When it ends it ends its partner effect on the seal bearer among the marked units; a seal without a bearer, or
// whose bearer lacks the partner, simply goes.
class LinkedSealCEffect : public LinkedSealEffect<LinkedSealCEffect>
{
    PRAVIX_OBJECT_THROUGH(LinkedSealCEffect, UnitEffectBase, LinkedSealEffect)
public:
    LinkedSealCEffect() = default;

    static constexpr pravix::TextConstant<"seal_c"> TextId{};
};
} // namespace Game
