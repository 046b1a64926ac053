#include "managed/game/state/ScriptedUnitAI.h"

#include <optional>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Object.h"
#include "managed/engine/Random.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/EscortOrder.h"
#include "managed/game/services/EscortRoute.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ScriptedUnitAI, Game::UnitAI) {}

namespace Game
{
using TessalyEngine::Vector2;
using RuleList = pravix::List<pravix::Ref<UnitAIRule>>;
using RuleArray = pravix::Array<pravix::Ref<UnitAIRule>>;

// turnRunning holds for exactly as long as the turn's frame lives: a turn stopped with its behaviour, or
// ended by a failure in a routine it waits for, must not keep the unit from its next turn.
class ScriptedTurnScope
{
public:
    explicit ScriptedTurnScope(UnitAI* logic) : m_Logic(logic) { m_Logic->SetTurnRunning(true); }
    ~ScriptedTurnScope() { m_Logic->SetTurnRunning(false); }
    ScriptedTurnScope(const ScriptedTurnScope&) = delete;
    ScriptedTurnScope& operator=(const ScriptedTurnScope&) = delete;

private:
    pravix::Ref<UnitAI> m_Logic;
};

// The designated action is made free for its one use; a stopped turn must not leave it free for good.
class DesignatedUseScope
{
public:
    explicit DesignatedUseScope(ActionScriptBase* action) : m_Action(action) { m_Action->free = true; }
    ~DesignatedUseScope() { m_Action->free = false; }
    DesignatedUseScope(const DesignatedUseScope&) = delete;
    DesignatedUseScope& operator=(const DesignatedUseScope&) = delete;

private:
    pravix::Ref<ActionScriptBase> m_Action;
};

namespace
{
Vector2 CellOf(GridUnit* unit)
{
    return Vector2(unit->cellX, unit->cellY);
}
} // namespace

ScriptedUnitAI::ScriptedUnitAI()
    : rulesA(RuleArray::New(0)), rulesB(pravix::NewObject<RuleList>()), rulesC(RuleArray::New(0)),
      activeA(pravix::NewObject<RuleList>()), activeB(pravix::NewObject<RuleList>()),
      activeC(pravix::NewObject<RuleList>())
{
}

void ScriptedUnitAI::AdoptRule(UnitAIRule* rule, RuleList* active)
{
    ActionScriptBase* copy = TessalyEngine::Object::Instantiate<ActionScriptBase>(rule->action);
    copy->owner = unit;
    unit->actions->Add(copy);
    rule->action = copy;
    lastRule = rule;
    active->Add(rule);
}

void ScriptedUnitAI::SetUp()
{
    if (unit == nullptr)
        unit = GetComponent<GridUnit>();
    unit->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    for (int32_t i = 0; i < rulesA->Length(); i++)
        AdoptRule((*rulesA)[i], activeA);
    for (int32_t i = 0; i < rulesB->Count(); i++)
        AdoptRule((*rulesB)[i], activeB);
    for (int32_t i = 0; i < rulesC->Length(); i++)
        AdoptRule((*rulesC)[i], activeC);
    usedC = pravix::Array<bool>::New(activeC->Count());
}

pravix::Routine ScriptedUnitAI::MakeSelectRoutine(int32_t index)
{
    co_yield StartCoroutine(unit->MakeValueRoutine(index).Get());
}

pravix::Routine ScriptedUnitAI::MakeHandBackRoutine()
{
    co_yield StartCoroutine(unit->MakeFinishRoutine(true).Get());
}

pravix::Routine ScriptedUnitAI::MakeCommandRoutine(Vector2 cell)
{
    co_yield StartCoroutine(unit->MakeCellCommandRoutine(cell).Get());
}

void ScriptedUnitAI::StartEndTurn()
{
    StartCoroutine(unit->MakeEndTurnRoutine().Get());
}

pravix::Routine ScriptedUnitAI::MakeChooseRoutine(ActionScriptBase* action)
{
    co_yield StartCoroutine(MakeSelectRoutine(unit->actions->IndexOf(action)).Get());
    co_yield StartCoroutine(MakeHandBackRoutine().Get());
}

bool ScriptedUnitAI::HasValidTarget()
{
    return targetCell.has_value() && unit->targetCells->Contains(*targetCell);
}

bool ScriptedUnitAI::IsMarked()
{
    return GameContentLists::Instance()->markedUnits->Contains(unit);
}

float ScriptedUnitAI::HealthShare()
{
    ActionResolver* info = unit->GetInfo();
    return static_cast<float>(info->health) / static_cast<float>(info->maxHealth);
}

float ScriptedUnitAI::RuleChance(UnitAIRule* rule)
{
    const float share = HealthShare();
    float chance = rule->chance;
    if (rule->lowHealthRule)
    {
        if (share <= rule->lowHealthThreshold)
            chance = rule->chance + rule->lowHealthBonus;
        else if (share >= kHealthyShare)
            chance = 0;
    }
    GameStateHub* hub = GameStateHub::Instance();
    // Each rule that applies replaces what came before it with the base chance plus its own bonus.
    if (rule->targetCrowdRule)
    {
        int32_t best = 0;
        float bonus = 0;
        for (int32_t i = 0; i < unit->targetCells->Count(); i++)
        {
            const Vector2 cell = (*unit->targetCells)[i];
            const int32_t crowd = hub->FindUnitsInSquare(0, 1, cell.x, cell.y)->Count();
            if (crowd <= best)
                continue;
            targetCell = cell;
            best = crowd;
            if (crowd == rule->targetCrowdCount)
                bonus = rule->targetCrowdBonus;
            else if (crowd > rule->targetCrowdCount)
                bonus = rule->targetCrowdBonus + kCrowdSurplusBonus;
        }
        chance = rule->chance + bonus;
    }
    if (rule->crowdRule && hub->FindUnitsInSquare(0, 1, unit->cellX, unit->cellY)->Count() >= rule->crowdCount)
        chance = rule->chance + rule->crowdBonus;
    return chance;
}

void ScriptedUnitAI::AimNearestDamagedAlly(ActionScriptBase* action)
{
    pravix::List<pravix::Ref<GridUnit>>* side = GameStateHub::Instance()->ListActiveSideOneUnits();
    float bestDistance = 2147483648.0f;
    int32_t bestWholeShare = 1;
    for (int32_t i = 0; i < side->Count(); i++)
    {
        GridUnit* ally = (*side)[i];
        if (ally == unit.Get() && action->targetMode == ActionScriptBase::kOtherAlliesInRange)
            continue;
        const float distance = GridBoard::DiagonalDistance(CellOf(ally), CellOf(unit));
        ActionResolver* info = ally->GetInfo();
        // Whole shares of the maximum: 0 while damaged. The resolver keeps maxHealth at 1 or more; a 0 reads
        // as damaged instead of dividing by it.
        const int32_t wholeShare = info->maxHealth != 0 ? info->health / info->maxHealth : 0;
        if (wholeShare > 0)
            continue;
        if (!(distance < bestDistance || wholeShare < bestWholeShare))
            continue;
        if (distance > action->range)
            continue;
        targetCell = CellOf(ally);
        bestWholeShare = wholeShare;
        bestDistance = distance;
    }
}

void ScriptedUnitAI::AimRule(UnitAIRule* rule)
{
    ActionScriptBase* action = rule->action;
    if (action->targetMode == ActionScriptBase::kOwnCell)
    {
        targetCell = CellOf(unit);
    }
    else
    {
        switch (rule->targeting)
        {
        case UnitAIRule::kTopThreat:
            UpdateThreat();
            targetCell = GetTopTargetCell();
            break;
        case UnitAIRule::kWeakestThreat:
            UpdateThreat();
            targetCell = GetWeakestTargetCell();
            break;
        case UnitAIRule::kNearestDamagedAlly:
            AimNearestDamagedAlly(action);
            break;
        case UnitAIRule::kFirstOtherCell:
            for (int32_t i = 0; i < unit->targetCells->Count(); i++)
            {
                const Vector2 cell = (*unit->targetCells)[i];
                if (!Vector2::Equal(cell, CellOf(unit)))
                {
                    targetCell = cell;
                    break;
                }
            }
            break;
        default:
            break;
        }
    }
    if (action->targetMode == ActionScriptBase::kOpenCells && unit->targetCells->Count() > 0)
        targetCell = (*unit->targetCells)[0];
}

void ScriptedUnitAI::ApplyEscortRule()
{
    pravix::Ref<EscortOrder> order = GetComponent<EscortOrder>();
    if (order == nullptr)
        return;
    pravix::List<pravix::Ref<GridUnit>>* marked = GameContentLists::Instance()->markedUnits;
    pravix::Ref<GridUnit> escorted;
    for (int32_t i = 0; i < marked->Count() && escorted == nullptr; i++)
    {
        GridUnit* candidate = (*marked)[i];
        if (TessalyEngine::Object::IsAlive(candidate) &&
            candidate->GetGameObject()->GetName()->Contains(EscortedNameText()))
            escorted = candidate;
    }
    if (escorted == nullptr)
        return;
    const Vector2 own = CellOf(unit);
    if (order->following)
    {
        if (GridBoard::DiagonalDistance(own, CellOf(escorted)) <= kEscortKeepDistance)
            targetCell.reset();
        else
            targetCell = CellOf(escorted);
        return;
    }
    pravix::Ref<EscortRoute> route = escorted->GetComponent<EscortRoute>();
    pravix::List<Vector2>* points = route->GetRoute();
    // An empty route has no point to head for: the unit keeps to its threat.
    if (points->Count() == 0)
        return;
    float best = 2147483648.0f;
    Vector2 nearest;
    for (int32_t i = 0; i < points->Count(); i++)
    {
        // A later point at an equal distance replaces an earlier one.
        const float distance = GridBoard::DiagonalDistance(own, (*points)[i]);
        if (distance <= best)
        {
            best = distance;
            nearest = (*points)[i];
        }
    }
    if (best > kEscortJoinDistance)
    {
        targetCell = nearest;
        return;
    }
    order->following = true;
    targetCell = CellOf(escorted);
}

pravix::Routine ScriptedUnitAI::MakeTurnRoutine()
{
    ScriptedTurnScope running(this);
    bool did = true;
    bool bandUsed = false;
    if (designatedIndex <= 0)
        designatedIndex = rulesA->Length() - 1;
    UpdateThreat();

    // With n band rules, band k is reached at a health share of (n - k) / (n + 1) or less; only the current
    // band's rule is tried, so a band skipped by a large loss is never used.
    if (usedC->Length() > 0)
    {
        const int32_t bands = usedC->Length();
        const int32_t band = TessalyEngine::Mathf::FloorToInteger(static_cast<float>(bands) -
                                                                  HealthShare() * static_cast<float>(bands + 1));
        if (band >= 0 && band < bands && !(*usedC)[band])
        {
            pravix::Ref<UnitAIRule> rule = (*activeC)[band];
            co_yield StartCoroutine(MakeChooseRoutine(rule->action).Get());
            UpdateThreat();
            targetCell = GetTopTargetCell();
            if (rule->action->targetMode == ActionScriptBase::kOwnCell)
                targetCell = CellOf(unit);
            if (HasValidTarget())
            {
                co_yield StartCoroutine(MakeCommandRoutine(*targetCell).Get());
                (*usedC)[band] = true;
                if (!rule->action->free)
                {
                    unit->acted = true;
                    unit->moved = true;
                    did = false;
                    bandUsed = true;
                }
            }
        }
    }

    // A marked unit's designated action comes on top of its turn.
    if (IsMarked() && useDesignated && !bandUsed)
    {
        co_yield StartCoroutine(MakeChooseRoutine((*unit->actions)[designatedIndex]).Get());
        UpdateThreat();
        targetCell = GetTopTargetCell();
        if (HasValidTarget())
        {
            DesignatedUseScope extra((*unit->actions)[designatedIndex]);
            co_yield StartCoroutine(MakeCommandRoutine(*targetCell).Get());
            unit->acted = false;
            unit->moved = false;
        }
    }

    ActionResolver* info = unit->GetInfo();
    const bool useB =
        IsMarked() && static_cast<float>(info->damageTaken) >= static_cast<float>(info->maxHealth) * damageShare;

    // A non-free action ends the pass and, with the move its use spends, the turn; free ones let it go on.
    while (!((unit->acted && unit->moved) || unit->done) && did)
    {
        did = false;
        RuleList* rules = useB ? activeB.Get() : activeA.Get();
        for (int32_t i = 0; i < rules->Count() && !unit->acted; i++)
        {
            pravix::Ref<UnitAIRule> rule = (*rules)[i];
            co_yield StartCoroutine(MakeChooseRoutine(rule->action).Get());
            const float chance = RuleChance(rule);
            if (rule->action->cooldown != 0 || unit->acted)
                continue;
            if (TessalyEngine::Random::Range(0.0f, 1.0f) > chance)
                continue;
            AimRule(rule);
            if (!HasValidTarget())
                continue;
            ShareTarget();
            co_yield StartCoroutine(MakeCommandRoutine(*targetCell).Get());
            did = true;
            if (!rule->action->free)
                unit->acted = true;
        }
        if (!unit->acted)
        {
            targetCell = GetTopTargetCell();
            ApplyEscortRule();
            if (targetCell.has_value())
            {
                co_yield StartCoroutine(keepAway ? MakeMoveAwayRoutine(targetCell->x, targetCell->y).Get()
                                                 : MakeMoveTowardRoutine(targetCell->x, targetCell->y).Get());
            }
            unit->acted = true;
        }
    }

    unit->GetInfo()->damageTaken = 0;
    SetTurnRunning(false);
    StartEndTurn();
}

pravix::Routine ScriptedUnitAI::MakeKnockBackRoutine(ActionResolver* target)
{
    if (target == nullptr || target->health <= 0)
        co_return;
    pravix::Ref<GridUnit> victim = target->GetComponent<GridUnit>();
    const Vector2 from = CellOf(victim);
    const Vector2 destination = ActionScriptBase::TraceKnockbackCell(kKnockBackCells, CellOf(unit), from);
    GridBoard* board = GridBoard::Instance();
    pravix::Ref<GridCell> landing = board->cells->Get(destination);
    const TessalyEngine::Vector3 stand = landing->GetStandPoint();
    co_yield StartCoroutine(victim->MakeWalkRoutine(1, stand.x, stand.y, stand.z, kKnockBackSpeed).Get());
    GridCell* left = board->cells->Get(from);
    left->occupant = nullptr;
    left->SetKind(GridCell::kFree);
    victim->cellX = destination.x;
    victim->cellY = destination.y;
    landing->SetKind(GridCell::kOccupied);
    landing->occupant = victim->GetGameObject();
}
} // namespace Game
