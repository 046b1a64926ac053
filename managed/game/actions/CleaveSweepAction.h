#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Each hit waited; only the last unit's push is.
class CleaveSweepAction : public ActionScriptBase
{
    PRAVIX_OBJECT(CleaveSweepAction, ActionScriptBase)
public:
    CleaveSweepAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
