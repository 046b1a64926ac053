#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Calls units of one kind within a cell of the acting unit.
class SquadSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SquadSummonAction, ActionScriptBase)
public:
    SquadSummonAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonTotal, pravix::kFieldPublic, int32_t) = 4;
    PRAVIX_FIELD(summonKind, pravix::kFieldPublic, int32_t) = 23;

protected:
    // The squad's summons, each of the kind the function picks.
    pravix::Routine SummonSquad(int32_t (*pickKind)(SquadSummonAction*));
};
} // namespace Game
