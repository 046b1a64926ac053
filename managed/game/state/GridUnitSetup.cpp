#include <cmath>

#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/ScriptedUnitAI.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitEffectBase.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
int32_t ScaleByDifficulty(int32_t value, pravix::String* key)
{
    return static_cast<int32_t>(
        std::nearbyint(static_cast<float>(value) * GameDataStore::Instance()->GetFloatOr(key, 1.0f)));
}

TessalyEngine::GameObject* InstantiateUnitPart(pravix::String* path)
{
    // A resource that is no game object raises the invalid-cast error, as a copy of anything else would.
    return pravix::Cast<TessalyEngine::GameObject>(
        TessalyEngine::Object::Instantiate(TessalyEngine::Resources::Load(path)));
}

// A lasting, harmless effect of the effects' own, added by its registered name: the state sits below them.
void AddStandingEffect(ActionResolver* info, pravix::String* fullName)
{
    auto* effect =
        pravix::As<UnitEffectBase>(info->GetGameObject()->AddComponent(pravix::RuntimeType::GetType(fullName)));
    // The names are the library's own classes: a missing one is a broken build, not an effect to skip.
    if (effect == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    ActionResolver::SetUpEffect(effect, 1, -1, false);
}

KiteSprite* BarPartSprite(TessalyEngine::Transform* bar, pravix::String* path)
{
    return bar->Find(path)->GetGameObject()->GetComponent<KiteSprite>();
}
} // namespace

void GridUnit::Setup()
{
    // Flag 1's effect goes on before flag 0's, as the effects' order of ticking expects.
    for (int32_t flag : {1, 0, 2, 3})
        if (effectFlags->Contains(flag))
            AddFlaggedEffect(flag);
    // Numbered by set-up order in the battle, not by the clock: a launch that resumes the battle sets its
    // units up in the same order, and their record must still name them.
    GameStateHub* hub = GameStateHub::Instance();
    hub->unitsSetUp++;
    idText = pravix::String::Concat(
        pravix::String::Concat(pravix::Literal<"unit ">(), pravix::Int32::ToString(hub->unitsSetUp)),
        pravix::String::Concat(pravix::Literal<" ">(), GetGameObject()->GetName()));
    view = GetGameObject()->GetComponentInChildren<SpriteView>();
    if (TessalyEngine::Object::IsAlive(member))
        view->altLook = GameStateHub::Instance()->firstStage;
    view->Bind(member);
    ApplyStatistics();
    ActionResolver* unitInfo = GetInfo();
    unitInfo->health = unitInfo->maxHealth;
    freeTarget = false;
    pendingReactions = 0;
    moveRate = 5.0f;
    moveProgress = 0;
    countered = false;
    countering = false;
    acted = false;
    moved = false;
    done = false;
    turnStarted = false;
    moveCells = pravix::NewObject<pravix::List<TessalyEngine::Vector2>>();
    targetCells = pravix::NewObject<pravix::List<TessalyEngine::Vector2>>();
    BuildHealthBar();
    BuildActions();
}

void GridUnit::AddFlaggedEffect(int32_t flag)
{
    ActionResolver* unitInfo = GetInfo();
    switch (flag)
    {
    case 0:
        AddStandingEffect(unitInfo, pravix::Literal<"Game.GuardEffect">());
        break;
    case 1:
        AddStandingEffect(unitInfo, pravix::Literal<"Game.EvasionBoostEffect">());
        break;
    case 2:
        AddStandingEffect(unitInfo, pravix::Literal<"Game.DefenceBoostEffect">());
        break;
    default:
        AddStandingEffect(unitInfo, pravix::Literal<"Game.AttackBoostEffect">());
        break;
    }
}

void GridUnit::ApplyStatistics()
{
    ActionResolver* unitInfo = GetInfo();
    if (memberId == kMemberlessId)
    {
        rank = 1;
        moveRange = fixedMoveRange;
    }
    else if (unitInfo->group != 0)
    {
        unitInfo->group = 1;
        rank = 1;
        moveRange = fixedMoveRange;
        unitInfo->maxHealth = ScaleByDifficulty(unitInfo->maxHealth, EnemyHealthFactorKey());
        unitInfo->defence = ScaleByDifficulty(unitInfo->defence, EnemyThirdFactorKey());
        attackValue = ScaleByDifficulty(attackValue, EnemyAttackFactorKey());
        attackValueB = ScaleByDifficulty(attackValueB, EnemyAttackFactorKey());
    }
    else
    {
        unitInfo->maxHealth = member->GetMaxValue();
        unitInfo->defence = member->GetThirdValue();
        unitInfo->evasion = member->GetRateValue();
        attackValue = member->GetAttackValue();
        attackValueB = member->GetAttackValueB();
        rateA = member->GetRateA();
        rateB = member->GetRateB();
        rank = 3;
        moveRange = member->GetMoveRange();
    }
}

void GridUnit::BuildHealthBar()
{
    healthBar = InstantiateUnitPart(HealthBarPath());
    TessalyEngine::Transform* bar = healthBar->GetTransform();
    bar->SetParent(body, false);
    GameContentLists* lists = GameContentLists::Instance();
    const bool flagged = lists->flaggedIndices != nullptr && lists->flaggedIndices->Contains(contentIndex);
    bar->SetLocalPosition(TessalyEngine::Vector3(0, flagged ? kFlaggedBarHeight : kBarHeight, 0));
    bar->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
    barFrame = BarPartSprite(bar, BarFramePath());
    barFillB = BarPartSprite(bar, BarFillBPath());
    barFill = BarPartSprite(bar, BarFillPath());
    actIcon = BarPartSprite(bar, ActIconPath());
    moveIcon = BarPartSprite(bar, MoveIconPath());
    if (GetGroup() != 0)
    {
        actIcon->SetColor(TessalyEngine::Color(0, 0, 0, 0));
        moveIcon->SetColor(TessalyEngine::Color(0, 0, 0, 0));
    }
    SetBarVisible(false, false);
}

void GridUnit::BuildActions()
{
    // The other side's units get their actions from their own logic's prefabs.
    if (GetGroup() != 0 && memberId != kMemberlessId)
    {
        if (ScriptedUnitAI* logic = GetGameObject()->GetComponent<ScriptedUnitAI>())
            logic->SetUp();
        return;
    }
    actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    if (memberId == kMemberlessId)
    {
        for (int32_t i = 0; i < actionNames->Count(); i++)
        {
            TessalyEngine::GameObject* copy =
                InstantiateUnitPart(pravix::String::Concat(NamedActionPrefix(), (*actionNames)[i]));
            copy->SetName(copy->GetName()->Replace(CopySuffix(), pravix::String::Empty()));
            ActionScriptBase* action = copy->GetComponent<ActionScriptBase>();
            action->owner = this;
            actions->Add(action);
        }
        return;
    }
    for (int32_t category = 0; category < 2; category++)
    {
        for (int32_t i = 0; i < member->actions->Count(); i++)
        {
            ActionScriptBase* action = (*member->actions)[i];
            if (action->actionKind != category)
                continue;
            action->owner = this;
            if (!action->equipped || !action->IsUnlocked())
                continue;
            actions->Add(action);
            action->charge = action->startsUncharged ? 0 : action->GetScaledValue();
        }
    }
}

void GridUnit::SetBarVisible(bool show, bool pin)
{
    barPinned = show && pin;
    healthBar->SetActive(show);
}
} // namespace Game
