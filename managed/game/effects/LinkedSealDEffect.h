#pragma once
#include "managed/game/effects/LinkedSealEffect.h"

namespace Game
{
// When it ends it ends its partner effect on the seal bearer among the marked units; a seal without a bearer, or
// whose bearer lacks the partner, simply goes.
class LinkedSealDEffect : public LinkedSealEffect<LinkedSealDEffect>
{
    PRAVIX_OBJECT_THROUGH(LinkedSealDEffect, UnitEffectBase, LinkedSealEffect)
public:
    LinkedSealDEffect() = default;

    static constexpr pravix::TextConstant<"seal_d"> TextId{};
};
} // namespace Game
