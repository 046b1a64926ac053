#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Vector2.h"
#include "managed/game/state/UnitAI.h"
#include "managed/game/state/UnitAIRule.h"

namespace Game
{
class ActionResolver;
class ActionScriptBase;

// The computer logic of the other side's units: a whole turn decided from the prefab's rules and issued
// through the same unit routines the player's commands use. Main thread only.
class ScriptedUnitAI : public UnitAI
{
    PRAVIX_OBJECT(ScriptedUnitAI, UnitAI)
public:
    ScriptedUnitAI();

    // The unit's actions become copies of the rules' prefabs, the A rules' first, then B's, then C's.
    void SetUp();
    // One turn: the health band's rule, a marked unit's designated action, then passes over the rules until
    // a non-free action is used, a move toward (or away from) the top threat, or where an escort keeps, when none was,
    // and the end of the turn. turnRunning stays set exactly as long as the routine runs, however it ends.
    pravix::Routine MakeTurnRoutine() override;
    // A standing unit is pushed up to kKnockBackCells cells away from this unit, walking there.
    pravix::Routine MakeKnockBackRoutine(ActionResolver* target);
    static constexpr int32_t kKnockBackCells = 4;
    static constexpr float kKnockBackSpeed = 3.5f;
    // Bonuses above the target-crowd count add this much more.
    static constexpr float kCrowdSurplusBonus = 0.25f;
    // A low-health rule never fires at or above this health share.
    static constexpr float kHealthyShare = 0.9f;
    // An escort keeps to the marked unit whose name holds this: along its route until a route point is
    // within kEscortJoinDistance, then beside the unit, staying put within kEscortKeepDistance.
    static constexpr pravix::TextConstant<"Escorted"> EscortedNameText{};
    static constexpr float kEscortJoinDistance = 2.0f;
    static constexpr float kEscortKeepDistance = 1.5f;

    // A marked unit's extra action, an index of the unit's actions; 0 or less means the last A rule's.
    PRAVIX_FIELD(designatedIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(useDesignated, pravix::kFieldPublic, bool) = true;
    // The share of its maximum health a marked unit must have lost since its last turn to play rulesB.
    PRAVIX_FIELD(damageShare, pravix::kFieldPublic, float) = 0.2f;
    // A unit that only moves moves away from its target.
    PRAVIX_FIELD(keepAway, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(rulesA, pravix::kFieldPublic, pravix::Ref<pravix::Array<pravix::Ref<UnitAIRule>>>);
    PRAVIX_FIELD(rulesB, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UnitAIRule>>>);
    // One rule per health band, each used once a battle.
    PRAVIX_FIELD(rulesC, pravix::kFieldPublic, pravix::Ref<pravix::Array<pravix::Ref<UnitAIRule>>>);
    PRAVIX_FIELD(usedC, pravix::kFieldPublic, pravix::Ref<pravix::Array<bool>>);
    PRAVIX_FIELD(activeA, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UnitAIRule>>>);
    PRAVIX_FIELD(activeB, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UnitAIRule>>>);
    PRAVIX_FIELD(activeC, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UnitAIRule>>>);
    PRAVIX_FIELD(lastRule, pravix::kFieldPublic, pravix::Ref<UnitAIRule>);

protected:
    // The commands the turn gives its unit, each run on this behaviour and waited for.
    // The action at the index selected (-1 for an action the unit lacks, which fails).
    virtual pravix::Routine MakeSelectRoutine(int32_t index);
    // Control back to the unit: its move cells and the action's targets anew.
    virtual pravix::Routine MakeHandBackRoutine();
    virtual pravix::Routine MakeCommandRoutine(TessalyEngine::Vector2 cell);
    // Started, not waited for.
    virtual void StartEndTurn();

private:
    void AdoptRule(UnitAIRule* rule, pravix::List<pravix::Ref<UnitAIRule>>* active);
    // Select, then hand back.
    pravix::Routine MakeChooseRoutine(ActionScriptBase* action);
    // The chance the rule fires with now; a target-crowd rule also aims at its most crowded cell.
    float RuleChance(UnitAIRule* rule);
    // Aims targetCell by the rule's targeting.
    void AimRule(UnitAIRule* rule);
    void AimNearestDamagedAlly(ActionScriptBase* action);
    // An escort's move aims at its escorted unit or that unit's route instead of the top threat.
    void ApplyEscortRule();
    bool HasValidTarget();
    bool IsMarked();
    float HealthShare();
};
} // namespace Game
