#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Pushes five cells while its hit still resolves, and ends with the push.
class SnapKnockStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SnapKnockStrikeAction, ActionScriptBase)
public:
    SnapKnockStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 5;
};
} // namespace Game
