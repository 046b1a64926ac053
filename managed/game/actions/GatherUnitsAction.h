#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Walks every other standing unit that may move onto the free cells nearest the owner, then wakes those on
// standby at their new places. A unit that does not arrive within kArrivalLimitSeconds is given up on.
class GatherUnitsAction : public ActionScriptBase
{
    PRAVIX_OBJECT(GatherUnitsAction, ActionScriptBase)
public:
    GatherUnitsAction() = default;
    // Never gathered: a unit with an evasion modifier, enabled or not, or one without health.
    static bool IsExcluded(GridUnit* unit);
    static constexpr float kArrivalLimitSeconds = 10.0f;
    static constexpr pravix::TextConstant<"GatherUnitsAction: gave up waiting for a unit to reach its cell: ">
        LateArrivalText{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
