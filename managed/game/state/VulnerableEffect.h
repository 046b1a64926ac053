#pragma once

#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// While it lasts, every hit on its unit deals (1 + factor) times its damage, before defence.
class VulnerableEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(VulnerableEffect, UnitEffectBase)
public:
    VulnerableEffect() = default;

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0;
};
} // namespace Game
