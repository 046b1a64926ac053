#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Actions that call units of the summon list after a stomp or a quake, or while the board holds few minions.
// A roll that finds no free cell is skipped.

// Calls units of one kind near the owner: up to six columns left, five right, a row up or down.
class RowSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RowSummonAction, ActionScriptBase)
public:
    RowSummonAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"focus"> FocusAnimation{};
    static constexpr pravix::TextConstant<"row_summon"> RowSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonCount, pravix::kFieldPublic, int32_t) = 4;
    PRAVIX_FIELD(summonIndex, pravix::kFieldPublic, int32_t) = 42;
};

// Shakes the ground under every party unit around the target (the target cell aside), then calls one unit for
// each entry of its list.
class QuakeSummonListAction : public ActionScriptBase
{
    PRAVIX_OBJECT(QuakeSummonListAction, ActionScriptBase)
public:
    QuakeSummonListAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"stomp"> StompAnimation{};
    static constexpr pravix::TextConstant<"stomp_dash"> DashSound{};
    static constexpr pravix::TextConstant<"quake"> QuakeSound{};
    static constexpr pravix::TextConstant<"summon_arrival"> SummonSound{};
    static constexpr pravix::TextConstant<"quake_effect_"> QuakeEffectPrefix{};
    static constexpr int32_t kReactionId = 113;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 6;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    // The prefab supplies it; none fails after the quake.
    PRAVIX_FIELD(summonIndices, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
};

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

// Two attempts over a wide area, each calling a minion while at most two stand on the board.
class ReinforcementCallAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ReinforcementCallAction, ActionScriptBase)
public:
    ReinforcementCallAction() { chargeCost = 1; }
    static constexpr int32_t kReactionId = 78;
    static constexpr int32_t kAttempts = 2;
    static constexpr int32_t kMinionCap = 2;
    static constexpr int32_t kSpread = 15;
    static bool IsMarkedMinion(GridUnit* unit) { return StompSummonAction::IsMarkedMinion(unit); }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
