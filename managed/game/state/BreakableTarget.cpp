#include "managed/game/state/BreakableTarget.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Application.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CollectByRoundRule.h"
#include "managed/game/state/CollectCountRule.h"
#include "managed/game/state/CountdownMarker.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/uitoolkit/widgets/DepthByHeight.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

GAME_CLASS(BreakableTarget, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
GridCell* CellAt(TessalyEngine::Vector2 point)
{
    return GridBoard::Instance()->cells->Get(point);
}
} // namespace

void BreakableTarget::Start()
{
    SetUp();
}

void BreakableTarget::SetUp()
{
    sprite = sprite == nullptr ? GetGameObject()->AddComponent<KiteSprite>() : GetComponent<KiteSprite>();
    if (GetComponent<DepthByHeight>() == nullptr)
        GetGameObject()->AddComponent<DepthByHeight>()->baseDepth = kBaseDepth;
    // The component also runs outside play, where there is no board to touch.
    if (!TessalyEngine::Application::GetIsPlaying())
        return;
    GridCell* cell = CellAt(gridPosition);
    cell->SetKind(GridCell::kOccupied);
    info = GetComponent<ActionResolver>();
    if (info == nullptr)
        info = GetGameObject()->AddComponent<ActionResolver>();
    info->health = info->maxHealth;
    cell->occupant = GetGameObject();
    info->group = 1;
}

pravix::Routine BreakableTarget::MakeTriggerRoutine()
{
    return Trigger();
}

pravix::Routine BreakableTarget::Trigger()
{
    StartCoroutine(MessageFeed::Instance()->MakeRoutine(gaugeReward));

    KiteSpriteAnimation* animation = GetComponent<KiteSpriteAnimation>();
    if (animation == nullptr)
        animation = GetGameObject()->AddComponent<KiteSpriteAnimation>();
    pravix::String* spriteName = sprite->GetSpriteName();
    animation->SetNamePrefix(
        pravix::String::Concat(spriteName->Substring(0, spriteName->Length() - 3), BreakingSuffix()));
    animation->SetFramesPerSecond(kFramesPerSecond);
    animation->SetLoop(false);
    animation->Restart(false);

    GameStateHub* hub = GameStateHub::Instance();
    CountdownMarker* countdown = GetComponent<CountdownMarker>();
    if (countdown != nullptr)
    {
        const int32_t at = hub->countdownMarkers->IndexOf(countdown);
        if (at >= 0)
            hub->countdownMarkers->RemoveAt(at);
    }
    pravix::String* name = GetGameObject()->GetName();
    ReportToGoals(name);

    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kBreakSeconds);

    ContentEntry* entry = ContentDatabase::currentEntry;
    if (hub->stageIndex < entry->stringLists->Count())
    {
        pravix::List<pravix::Ref<pravix::String>>* names = (*entry->stringLists)[hub->stageIndex];
        const int32_t at = names->IndexOf(name);
        if (at >= 0)
            names->RemoveAt(at);
    }
    GridCell* cell = CellAt(gridPosition);
    cell->SetKind(GridCell::kFree);
    cell->occupant = nullptr;
    GetGameObject()->SetActive(false);
}

void BreakableTarget::ReportToGoals(pravix::String* name)
{
    ContentEntry* entry = ContentDatabase::currentEntry;
    const int32_t stage = GameStateHub::Instance()->stageIndex;
    if (stage < 0 || stage >= entry->goalLists->Count())
    {
        TessalyEngine::Debug::WriteError(pravix::String::Concat(ShortStageListText(), name), this);
        return;
    }
    pravix::List<pravix::Ref<ConditionRule>>* rules = (*entry->goalLists)[stage];
    for (int32_t i = 0; i < rules->Count(); i++)
    {
        ConditionRule* rule = (*rules)[i];
        if (*rule->key == *CollectCountRule::KindName())
        {
            if (CollectCountRule* counting = pravix::As<CollectCountRule>(rule))
                counting->ReportCollected(name);
            else
                TessalyEngine::Debug::WriteError(pravix::String::Concat(MismatchedRuleText(), name), this);
        }
        else if (*rule->key == *CollectByRoundRule::KindName())
        {
            if (CollectByRoundRule* exact = pravix::As<CollectByRoundRule>(rule))
                exact->ReportCollected(name);
            else
                TessalyEngine::Debug::WriteError(pravix::String::Concat(MismatchedRuleText(), name), this);
        }
    }
}
} // namespace Game
