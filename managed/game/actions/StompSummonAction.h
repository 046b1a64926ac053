#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Hits the units on the owner's target cells for a fixed amount, then calls minions while fewer than the cap
// stand on the board, counted before each attempt.
class StompSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StompSummonAction, ActionScriptBase)
public:
    StompSummonAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"minion_call"> SummonCastSound{};
    // What a minion's object name holds.
    static constexpr pravix::TextConstant<"_minion"> MinionMarker{};
    static constexpr int32_t kReactionId = 79;
    static constexpr int32_t kMinionIndex = 67;
    static bool IsMarkedMinion(GridUnit* unit);
    // The other side's active units that are marked minions.
    static int32_t CountMarkedMinions();
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 6;
    PRAVIX_FIELD(damageMin, pravix::kFieldPublic, int32_t) = 6;
    PRAVIX_FIELD(damageMax, pravix::kFieldPublic, int32_t) = 6;
    PRAVIX_FIELD(summonCount, pravix::kFieldPublic, int32_t) = 6;
    PRAVIX_FIELD(summonCap, pravix::kFieldPublic, int32_t) = 4;
};
} // namespace Game
