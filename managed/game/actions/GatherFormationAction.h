#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Walks the battle's units onto the owner's target cells, turns them toward the target and marks the cells.
// Its use spends the charge and nothing else: no rolls, no cooldown, no turn, no goal report.
class GatherFormationAction : public ActionScriptBase
{
    PRAVIX_OBJECT(GatherFormationAction, ActionScriptBase)
public:
    GatherFormationAction() = default;

    static constexpr pravix::TextConstant<"gather"> GatherAnimation{};
    static constexpr pravix::TextConstant<"gather_08"> GatherFrame{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    pravix::Routine MakePerformRoutine(StrikeRecord* strike) override;
};
} // namespace Game
