#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The computer side's vanishing and reappearing beside the party unit it fears most; its own cell may be the
// one chosen.
class ThreatTeleportAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ThreatTeleportAction, ActionScriptBase)
public:
    ThreatTeleportAction() = default;

    static constexpr pravix::TextConstant<"teleport_out"> VanishAnimation{};
    static constexpr pravix::TextConstant<"teleport_out"> VanishSound{};
    static constexpr pravix::TextConstant<"teleport_in"> ArrivalAnimation{};
    static constexpr pravix::TextConstant<"teleport_in"> ArrivalSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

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
