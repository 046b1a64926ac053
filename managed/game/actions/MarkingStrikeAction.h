#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A hit raised by bonusFactor that leaves a mark taking effectValue from its target's move range.
class MarkingStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MarkingStrikeAction, ActionScriptBase)
public:
    MarkingStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(bonusFactor, pravix::kFieldPublic, float) = 0.2f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 50;
};
} // namespace Game
