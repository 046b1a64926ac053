#pragma once
#include "managed/game/effects/LinkedSealEffect.h"

namespace Game
{
// When it ends it ends its partner effect on the seal bearer among the marked units; a seal without a bearer, or
// whose bearer lacks the partner, simply goes.
class LinkedSealAEffect : public LinkedSealEffect<LinkedSealAEffect>
{
    PRAVIX_OBJECT_THROUGH(LinkedSealAEffect, UnitEffectBase, LinkedSealEffect)
public:
    LinkedSealAEffect() = default;

    static constexpr pravix::TextConstant<"seal_a"> TextId{};
};
} // namespace Game
