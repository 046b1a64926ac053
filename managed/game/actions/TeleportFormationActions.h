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

    static pravix::String* VanishAnimation() { return pravix::Literal<"teleport_out">(); }
    static pravix::String* VanishSound() { return pravix::Literal<"teleport_out">(); }
    static pravix::String* ArrivalAnimation() { return pravix::Literal<"teleport_in">(); }
    static pravix::String* ArrivalSound() { return pravix::Literal<"teleport_in">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Walks the battle's units onto the owner's target cells, turns them toward the target and marks the cells.
// Its use spends the charge and nothing else: no rolls, no cooldown, no turn, no goal report.
class GatherFormationAction : public ActionScriptBase
{
    PRAVIX_OBJECT(GatherFormationAction, ActionScriptBase)
public:
    GatherFormationAction() = default;

    static pravix::String* GatherAnimation() { return pravix::Literal<"gather">(); }
    static pravix::String* GatherFrame() { return pravix::Literal<"gather_08">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    pravix::Routine MakePerformRoutine(StrikeRecord* strike) override;
};
} // namespace Game
