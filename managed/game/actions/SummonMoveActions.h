#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Actions that move units rather than strike them: summons around the owner, the owner's own move, a rally of
// every unit onto the owner's marked cells, and two pulls whose battle flag a goal watches. A summon or a move
// that finds no cell is skipped and leaves its unit where it stands.

// Four summons within a cell of the owner, each after the cast.
class ScatterSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ScatterSummonAction, ActionScriptBase)
public:
    ScatterSummonAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"scatter_summon"> CastSound{};
    static constexpr int32_t kSummons = 4;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonIndex, pravix::kFieldPublic, int32_t) = 39;
};

// Summons on the owner's column or the one to its left, a row up or down.
class PairSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PairSummonAction, ActionScriptBase)
public:
    PairSummonAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"pair_summon"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonCount, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(summonIndex, pravix::kFieldPublic, int32_t) = 42;

protected:
    // Summons at the owner's cell moved by Range(xLow, xHigh) and Range(-1, 2).
    pravix::Routine SummonBeside(int32_t xLow, int32_t xHigh);
};

// As the pair, spread two columns to either side.
class WidePairSummonAction : public PairSummonAction
{
    PRAVIX_OBJECT(WidePairSummonAction, PairSummonAction)
public:
    WidePairSummonAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Walks the owner to the aimed cell, or the reachable free cell nearest it, spending its move.
class RepositionAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RepositionAction, ActionScriptBase)
public:
    RepositionAction() { chargeCost = 1; }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Walks every unit of the battle onto the owner's marked cells and strengthens each for three turns.
class RallyFormationAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RallyFormationAction, ActionScriptBase)
public:
    RallyFormationAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"rally"> RallyAnimation{};
    static constexpr pravix::TextConstant<"rally"> RallyEffect{};
    static constexpr pravix::TextConstant<"06"> RallyFrame{};
    static constexpr pravix::TextConstant<"MakeIdleRoutine"> NamedRoutine{};
    static constexpr int32_t kEffectTurns = 3;
    static constexpr float kEffectFactor = 5.0f;
    // No rolls, no cooldown, no turn toward the cell and no goal report: the aim, the named routine stopped,
    // then the script.
    pravix::Routine MakePerformRoutine(StrikeRecord* strike) override;
    TessalyEngine::Coroutine* StartNamedRoutine();
    // What the routine's name starts: a routine that ends at once.
    PRAVIX_MESSAGE(pravix::Routine, MakeIdleRoutine);
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Hooks the target and pulls it beside the owner.
class PullTargetAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PullTargetAction, ActionScriptBase)
public:
    PullTargetAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"hook_pull"> PullSound{};
    static constexpr pravix::TextConstant<"hook"> HookEffect{};
    static constexpr pravix::TextConstant<"06"> HookThrownFrame{};
    static constexpr pravix::TextConstant<"10"> HookCaughtFrame{};
    static constexpr int32_t kReactionId = 63;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Hooks the target, pulls it beside the owner and afflicts it for a turn.
class AfflictingPullAction : public ActionScriptBase
{
    PRAVIX_OBJECT(AfflictingPullAction, ActionScriptBase)
public:
    AfflictingPullAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"afflicting_pull"> OwnSound{};
    static constexpr int32_t kReactionId = 86;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
