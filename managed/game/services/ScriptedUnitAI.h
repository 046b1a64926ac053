#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Vector2.h"
#include "managed/game/services/UnitAI.h"

namespace Game
{
class ActionResolver;
class ActionScriptBase;

// One action of a computer unit and how likely it is to use it: a base chance, bonuses for low health and
// for party units crowding the unit or a target cell, and how the target is picked. Prefab data.
class UnitAIRule : public pravix::Object
{
    PRAVIX_OBJECT(UnitAIRule, pravix::Object)
public:
    UnitAIRule() = default;

    // How the rule picks its target cell.
    enum Targeting : int32_t
    {
        kTopThreat = 0,
        kWeakestThreat = 1,
        kNearestDamagedAlly = 2,
        kFirstOtherCell = 3,
    };

    // The action prefab; the unit's own copy once the logic is set up.
    pravix::Ref<ActionScriptBase> action;
    float chance = 1.0f;
    bool lowHealthRule = false;
    // The health share at or below which the bonus applies.
    float lowHealthThreshold = 0.3f;
    float lowHealthBonus = 0.3f;
    // Party units around the unit itself.
    bool crowdRule = false;
    int32_t crowdCount = 3;
    float crowdBonus = 0.3f;
    // Party units around the best target cell.
    bool targetCrowdRule = false;
    int32_t targetCrowdCount = 3;
    float targetCrowdBonus = 0.3f;
    int32_t targeting = kTopThreat;
};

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
    static pravix::String* EscortedNameText() { return pravix::Literal<"Escorted">(); }
    static constexpr float kEscortJoinDistance = 2.0f;
    static constexpr float kEscortKeepDistance = 1.5f;

    // A marked unit's extra action, an index of the unit's actions; 0 or less means the last A rule's.
    int32_t designatedIndex = 0;
    bool useDesignated = true;
    // The share of its maximum health a marked unit must have lost since its last turn to play rulesB.
    float damageShare = 0.2f;
    // A unit that only moves moves away from its target.
    bool keepAway = false;
    pravix::Ref<pravix::Array<pravix::Ref<UnitAIRule>>> rulesA;
    pravix::Ref<pravix::List<pravix::Ref<UnitAIRule>>> rulesB;
    // One rule per health band, each used once a battle.
    pravix::Ref<pravix::Array<pravix::Ref<UnitAIRule>>> rulesC;
    pravix::Ref<pravix::Array<bool>> usedC;
    pravix::Ref<pravix::List<pravix::Ref<UnitAIRule>>> activeA;
    pravix::Ref<pravix::List<pravix::Ref<UnitAIRule>>> activeB;
    pravix::Ref<pravix::List<pravix::Ref<UnitAIRule>>> activeC;
    pravix::Ref<UnitAIRule> lastRule;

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
