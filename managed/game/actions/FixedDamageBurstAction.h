#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A fixed range of damage on every marked cell, each waited for before the next.
class FixedDamageBurstAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FixedDamageBurstAction, ActionScriptBase)
public:
    FixedDamageBurstAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageMin, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(damageMax, pravix::kFieldPublic, int32_t) = 10;
};
} // namespace Game
