#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Vector2.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A boss's summons: its minions called at its spawn points while fewer than the cap are active, a shockwave
// chained with a wave, a relocation and a summoning, and its change into its second form.

// Calls minions from the pool (two at first, one more with every summoning since the last devour) while
// fewer than maxMinions are active.
class SummonMinionsAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SummonMinionsAction, ActionScriptBase)
public:
    SummonMinionsAction();
    static constexpr pravix::TextConstant<"summon_pose"> SummonPose{};
    static constexpr pravix::TextConstant<"summon_cry"> SummonCry{};
    static constexpr pravix::TextConstant<"minion_summon"> MinionSound{};
    static constexpr int32_t kReactionId = 120;
    static bool IsMinion(GridUnit* unit);
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(spawnPoints, pravix::kFieldPublic, pravix::Ref<pravix::Array<TessalyEngine::Vector2>>);
    PRAVIX_FIELD(minionPool, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    PRAVIX_FIELD(bonusMinionA, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(bonusMinionB, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(baseSummonCount, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(maxMinions, pravix::kFieldPublic, int32_t) = 6;

    // The boss's summoning with this action's tuning, run by `by` with its summon sound's volume: the count
    // and pool from the boss's summonings and its computer's options, then each minion while under the cap.
    pravix::Routine MakeMinionSummoningRoutine(ActionScriptBase* by, float volume);
};

// Throws back the party units around the target, calls its wave beside the boss, moves the boss to its other
// anchor and summons minions with the boss's summoning action.
class ShockwaveSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ShockwaveSummonAction, ActionScriptBase)
public:
    ShockwaveSummonAction() = default;
    static constexpr pravix::TextConstant<"shockwave"> ShockwavePose{};
    static constexpr pravix::TextConstant<"shockwave_"> ShockwavePrefix{};
    static constexpr int32_t kReactionId = 124;
    static bool IsMinion(GridUnit* unit) { return SummonMinionsAction::IsMinion(unit); }
    // Exactly a summoning action, not a class derived from it.
    static bool IsSummonerAction(ActionScriptBase* action);
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 6;
    PRAVIX_FIELD(waveUnits, pravix::kFieldPublic, pravix::Ref<pravix::Array<int32_t>>);
};

// Drops two scatterlings at random points within 15 cells of the boss: the first drawn again for as long as
// the board's layout holds it among both its cell points and its special points (never past the draw bound),
// the second as it comes.
class BossScatterSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BossScatterSummonAction, ActionScriptBase)
public:
    BossScatterSummonAction() = default;
    static constexpr pravix::TextConstant<"scatter"> ScatterPose{};
    static constexpr pravix::TextConstant<"scatter_b"> ScatterSoundB{};
    static constexpr pravix::TextConstant<"A scatter summon gave up drawing its first point at the bound: ">
        DrawBoundText{};
    static constexpr int32_t kReactionId = 115;
    static constexpr int32_t kScatterling = 67;
    static constexpr int32_t kReach = 15;
    static constexpr int32_t kMaxDraws = 200;
    // Whether the current layout lists the point among its cells' points and among its special points.
    static bool InBothLists(TessalyEngine::Vector2 point);
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};

// Replaces the boss by its second form (listed unit 96) on its cell and in its place in the turn order, after
// dismissing its minions; every unit keeps a lasting mark of the change.
class TransformAction : public ActionScriptBase
{
    PRAVIX_OBJECT(TransformAction, ActionScriptBase)
public:
    TransformAction() = default;
    static constexpr pravix::TextConstant<"transform_voice"> TransformVoice{};
    static constexpr pravix::TextConstant<"transform"> TransformPose{};
    static constexpr pravix::TextConstant<"dismiss_"> DismissPrefix{};
    static constexpr int32_t kReactionId = 125;
    static constexpr int32_t kSecondForm = 96;
    static constexpr float kFormChangeFactor = 0.3f;
    // The active units of the other side that are not tracked fade out and leave the board and the turn list.
    static void DismissMinions();
    static bool IsNotTracked(GridUnit* unit);
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
