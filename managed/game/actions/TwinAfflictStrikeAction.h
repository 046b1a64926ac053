#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A hit that leaves two afflictions: the first lowers evasion and counter chance by the two factors, the
// second its value a turn.
class TwinAfflictStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(TwinAfflictStrikeAction, ActionScriptBase)
public:
    TwinAfflictStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 1;
    PRAVIX_FIELD(firstFactor, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(secondFactor, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 1;
};
} // namespace Game
