#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Waits its hit's resolution, then pushes five cells.
class LongKnockStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LongKnockStrikeAction, ActionScriptBase)
public:
    LongKnockStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 5;
};
} // namespace Game
