#pragma once
#include <cstdint>
#include <optional>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"
#include "managed/game/state/AiActionWeight.h"
#include "managed/game/state/ThreatEntry.h"

namespace Game
{
class ActionResolver;
class ActionScriptBase;
class GridUnit;

// The computer logic of a unit of the other side: its threat list over the party, the cells it aims at
// from it, and its turn, which the base leaves empty. Main thread only.
class UnitAI : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UnitAI, TessalyEngine::PravixBehaviour)
public:
    UnitAI();

    // Fills the threat list with the party present now.
    PRAVIX_MESSAGE(void, Start);

    bool IsTurnRunning() { return turnRunning; }
    void SetTurnRunning(bool running) { turnRunning = running; }
    // An entry for the unit by its kind's weight; none for a fallen unit (below 0) or a kind that is never
    // a target (8 to 14, above 15).
    void AddThreatEntry(GridUnit* target);
    ThreatEntry* FindThreatEntry(GridUnit* target);
    // Scores every party unit: 1 / distance + weight, less the profile's cut below a quarter of its health;
    // -1 out of sight, fallen or hidden. Party units met for the first time get their entry, scored next
    // time. The list is then ordered by score, highest first.
    void UpdateThreat();
    // The unit's weight grows by the amount; a unit without an entry is left alone.
    void AddThreat(GridUnit* target, int32_t amount);
    // From the list as the last update left it (which must not be empty): the top entry's cell or resolver
    // when it scores above 0, the last entry scoring above 0.
    std::optional<TessalyEngine::Vector2> GetTopTargetCell();
    std::optional<TessalyEngine::Vector2> GetWeakestTargetCell();
    ActionResolver* GetTopTargetInfo();
    // The turn; the base's ends at once.
    virtual pravix::Routine MakeTurnRoutine();
    // The turn as the keep-in-range move restarts it by name.
    PRAVIX_MESSAGE(pravix::Routine, TurnRoutine);
    // Allies of the unit's group around it (the entry's share radius plus 2) that aim somewhere are turned
    // onto this logic's target cell, when something stands there.
    void ShareTarget();
    // The unit's cell command to the move cell nearest (farthest from) the point, the first of equals; with
    // no move cell the unit is done without moving.
    pravix::Routine MakeMoveTowardRoutine(float x, float y);
    pravix::Routine MakeMoveAwayRoutine(float x, float y);
    // The unit's cell command to the move cell farthest from the target cell within the selected action's
    // range (the first of equals); then the mode says whether the unit is done, and the turn starts over.
    // Without a target cell it raises InvalidOperationException.
    pravix::Routine MakeKeepInRangeRoutine();
    enum KeepInRangeMode : int32_t
    {
        kKeptAndActing = 1,
        kKeptAndDone = 7,
    };
    // A listed unit of the other side appears on the cell, set up and facing this logic's top target, behind
    // the party in the unit list and spent until the next round.
    pravix::Routine MakeSummonRoutine(int32_t contentIndex, float x, float y);
    static constexpr pravix::TextConstant<"summoned"> SummonAnimation{};
    static constexpr pravix::TextConstant<"summon_flash"> SummonEffectName{};
    static constexpr pravix::TextConstant<"summon"> SummonSound{};
    static constexpr float kSummonFadeSeconds = 0.5f;
    static constexpr float kSummonEffectRise = 0.03f;
    static constexpr float kSummonSoundVolume = 0.3f;
    static constexpr float kSummonPause = 0.25f;

    std::optional<TessalyEngine::Vector2> targetCell;
    // Set, the next turn plays the unit's preset action.
    PRAVIX_FIELD(usePreferredAction, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(threats, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<ThreatEntry>>>);
    PRAVIX_FIELD(unit, pravix::kFieldPublic, pravix::Ref<GridUnit>);
    PRAVIX_FIELD(mode, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(turnRunning, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(threatWeightA, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(threatWeightB, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(threatWeightC, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(threatWeightD, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(threatWeightE, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(threatWeightF, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(rewardValue, pravix::kFieldPublic, int32_t) = 0;
    // Party units farther than this are out of sight.
    PRAVIX_FIELD(sightRadius, pravix::kFieldPublic, int32_t) = 5;
    // Battle-meter points a joint assault's bounty partners earn, halved, when this unit falls to it.
    PRAVIX_FIELD(meterBounty, pravix::kFieldPublic, float) = 0;
    // Entries 0 and 1 each add a bonus minion kind to a boss's summoning.
    PRAVIX_FIELD(summonOptions, pravix::kFieldPublic, pravix::Ref<pravix::Array<bool>>);
    pravix::Ref<pravix::Array<pravix::Ref<AiActionWeight>>> actionWeights;
    pravix::Ref<pravix::List<pravix::Ref<AiActionWeight>>> extraWeights;

private:
    // The move cell nearest the point, or the farthest; the first of equals.
    std::optional<TessalyEngine::Vector2> PickMoveCell(TessalyEngine::Vector2 toward, bool farthest);
    pravix::Routine MakeMoveRoutine(float x, float y, bool away);
    // The kind's weight, none for a kind that is never a target.
    std::optional<float> WeightOf(int32_t memberId) const;
};
} // namespace Game
