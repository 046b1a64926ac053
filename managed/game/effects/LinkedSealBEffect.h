#pragma once
#include "managed/game/effects/LinkedSealEffect.h"

namespace Game
{
// When it ends it ends its partner effect on the seal bearer among the marked units; a seal without a bearer, or
// whose bearer lacks the partner, simply goes.
class LinkedSealBEffect : public LinkedSealEffect<LinkedSealBEffect>
{
    PRAVIX_OBJECT_THROUGH(LinkedSealBEffect, UnitEffectBase, LinkedSealEffect)
public:
    LinkedSealBEffect() = default;

    static constexpr pravix::TextConstant<"seal_b"> TextId{};
};
} // namespace Game
