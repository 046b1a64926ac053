#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Time.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EvasionModifier.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/ActionUseCountRule.h"
#include "managed/game/state/BattleRecord.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
using TessalyEngine::Object;

namespace
{
float RollChance()
{
    return TessalyEngine::Random::Range(0.0f, 1.0f);
}

constexpr float kLowHealthRatio = 0.25f;

// The zoom shown at a critical, on screens that zoom; the pause after it is the caller's.
void StartZoom(ActionScriptBase* action, float size)
{
    if (CameraController* camera = CameraController::Instance())
        action->StartCoroutine(camera->MakeZoomRoutine(size).Get());
}
} // namespace

bool ActionScriptBase::IsUnlocked()
{
    return PlayerProfile::GetCurrentSlot() >= unlockLevel;
}

int32_t ActionScriptBase::GetPreviewDamage()
{
    if (!Object::IsAlive(owner) || owner->GetGroup() != 0)
        return 0;
    return TessalyEngine::Mathf::RoundToInteger(static_cast<float>(owner->attackValue + owner->attackValueB) * 0.5f);
}

void ActionScriptBase::OnSelected()
{
    pravix::Ref<GridUnit> acting = owner;
    acting->ClearTargetCells();
    if (!moveAndAct)
        acting->ClearMoveCells();
    GameStateHub::Instance()->preparedAmount = GetPreviewDamage();
}

void ActionScriptBase::TickCooldown()
{
    if (cooldown > 0)
        cooldown--;
}

pravix::Routine ActionScriptBase::MakeDodgeRollRoutine(StrikeRecord* strike)
{
    pravix::Ref<ActionResolver> target = strike->target;
    if (target->immovable)
        co_return;
    float chance = target->evasion;
    if (target->group == 1)
        chance += ActionSteps::DodgeBonus();
    // Read on the target: the modifier is the struck unit's dodge.
    auto* modifier = target->GetComponent<EvasionModifier>();
    if (Object::IsAlive(modifier) && modifier->GetEnabled())
        chance += modifier->chance;
    const float ratio = static_cast<float>(target->health) / static_cast<float>(target->maxHealth);
    if (ratio < kLowHealthRatio && pravix::Ref<GridUnit>(owner)->GetGroup() == 1)
        chance += PlayerProfile::Instance()->lowHealthChanceBonus;
    strike->dodged = canBeDodged && RollChance() < chance;
    TakeStrike(strike);
}

pravix::Routine ActionScriptBase::MakeCriticalRollRoutine(StrikeRecord* strike)
{
    strike->critical = canCritical && !strike->dodged && RollChance() <= pravix::Ref<GridUnit>(owner)->rateA;
    TakeStrike(strike);
    if (!strike->critical)
        co_return;
    co_yield MakeZoomPauseRoutine(kCriticalZoom, kCriticalPause);
}

pravix::Routine ActionScriptBase::MakeZoomPauseRoutine(float size, float seconds)
{
    StartZoom(this, size);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds);
}

pravix::Routine ActionScriptBase::MakeCounterRollRoutine(StrikeRecord* strike)
{
    pravix::Ref<GridUnit> struck = strike->targetUnit;
    if (pravix::Ref<ActionResolver>(strike->target)->immovable || !Object::IsAlive(struck) ||
        !Object::IsAlive(struck->view))
        co_return;
    float chance = struck->rateB;
    if (struck->GetGroup() == 1)
        chance += ActionSteps::CounterBonus();
    auto* modifier = pravix::Ref<GridUnit>(owner)->GetInfo()->GetComponent<EvasionModifier>();
    if (Object::IsAlive(modifier) && !modifier->GetEnabled())
        chance = 0;
    strike->countered = canBeCountered && RollChance() < chance;
    TakeStrike(strike);
}

pravix::Routine ActionScriptBase::RunGuarded(pravix::IEnumerator* script)
{
    // Each level of the script is stepped here, so that a failure anywhere in it is caught and logged rather
    // than ending the use, and the turn that waits on it, with it.
    while (true)
    {
        bool more = false;
        try
        {
            more = script->MoveNext();
        }
        catch (pravix::Exception* error)
        {
            const std::string text =
                FailedScriptText()->ToUTF8() + GetName()->ToUTF8() + ": " + error->GetMessage()->ToUTF8();
            TessalyEngine::Debug::WriteError(pravix::Str(text.c_str()), this);
            co_return;
        }
        if (!more)
            co_return;
        pravix::Object* current = script->GetCurrent();
        if (auto* nested = dynamic_cast<pravix::IEnumerator*>(current))
            co_yield RunGuarded(nested);
        else
            co_yield current;
    }
}

pravix::Routine ActionScriptBase::RunScript(StrikeRecord* strike)
{
    ScriptEndGuard lower{this};
    co_yield RunGuarded(MakeActionRoutine(strike).Get());
}

pravix::Routine ActionScriptBase::MakePerformRoutine(StrikeRecord* strikeArgument)
{
    pravix::Ref<StrikeRecord> strike = strikeArgument;
    charge = 0;
    cooldown = cooldownTurns;
    // The target is whoever stands on the cell now, after any walk toward it.
    GridCell* cell = GridBoard::Instance()->cells->Get(strike->cell);
    pravix::Ref<TessalyEngine::GameObject> occupant = cell->occupant;
    strike->countered = false;
    strike->dodged = false;
    strike->critical = false;
    strike->target = Object::IsAlive(occupant) ? occupant->GetComponent<ActionResolver>() : nullptr;
    strike->targetUnit = nullptr;
    TakeStrike(strike);
    if (Object::IsAlive(strike->target))
    {
        strike->targetUnit = pravix::Ref<ActionResolver>(strike->target)->GetComponent<GridUnit>();
        TakeStrike(strike);
        // The dodge and counter rolls never wait: run within this frame.
        for (pravix::Routine roll = MakeDodgeRollRoutine(strike); roll->MoveNext();)
        {
        }
        co_yield MakeCriticalRollRoutine(strike);
        for (pravix::Routine roll = MakeCounterRollRoutine(strike); roll->MoveNext();)
        {
        }
    }
    BattleRecord::ActionUsed(this, strike, true);
    pravix::Ref<GridUnit> acting = owner;
    if (!acting->GetInfo()->immovable)
        GridUnit::FaceTowardCell(acting, strike->cell.x, strike->cell.y);
    // The script runs as a coroutine of its own that this one only watches: a coroutine it waits on that
    // fails ends it and its waiters, and this routine must outlive that.
    scriptRunning = true;
    if (StartCoroutine(RunScript(strike).Get()) == nullptr)
        scriptRunning = false;
    for (float waited = 0; scriptRunning; waited += TessalyEngine::Time::GetDeltaTime())
    {
        if (waited > kScriptLimitSeconds)
        {
            TessalyEngine::Debug::WriteError(pravix::String::Concat(UnfinishedScriptText(), GetName()), this);
            break;
        }
        co_yield nullptr;
    }
    if (strike->critical)
        co_yield MakeZoomPauseRoutine(kAfterCriticalZoom, kAfterCriticalPause);
    pravix::Ref<ActionResolver> target = strike->target;
    pravix::Ref<GridUnit> struck = strike->targetUnit;
    if (Object::IsAlive(target) && canBeCountered && target->health > 0 && Object::IsAlive(struck) &&
        strike->countered && !acting->countering)
        co_yield struck->StartCoroutine(struck->MakeCounterRoutine(acting).Get());
    ReportUseToGoals();
}

void ActionScriptBase::ReportUseToGoals()
{
    pravix::List<pravix::Ref<ConditionRule>>* goals = ConditionRule::GetStageGoals();
    for (int32_t i = 0; goals != nullptr && i < goals->Count(); i++)
        if (auto* useGoal = pravix::As<ActionUseCountRule>((*goals)[i].Get()))
            useGoal->ReportUse(GetName());
}
} // namespace Game
