#include "Platform/Pravix/Guid.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/AudioClip.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/BoardObject.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/CountdownMarker.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/RestorableEffect.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
using pravix::String;
using TessalyEngine::Object;
using NameList = pravix::List<pravix::Ref<String>>;
using ObjectList = pravix::List<pravix::Ref<BoardObject>>;

namespace
{
constexpr float kResumeMusicDelay = 0.8f;

String* StageNameKey(int32_t stage)
{
    return GameStateHub::StageNameKeyPattern()->Replace(pravix::Literal<"{0}">(), pravix::Int32::ToString(stage));
}

ObjectList* BoardObjects()
{
    GridBoard* board = GridBoard::Instance();
    if (!Object::IsAlive(board) || !Object::IsAlive(board->currentLayout))
        return pravix::NewObject<ObjectList>();
    return board->currentLayout->boardObjects;
}

KiteSpriteAnimation* AnimationOf(BoardObject* object)
{
    TessalyEngine::GameObject* part =
        Object::IsAlive(object->animatedPart) ? object->animatedPart.Get() : object->GetGameObject();
    return part->GetComponent<KiteSpriteAnimation>();
}

GridCell* CellOrNull(TessalyEngine::Vector2 point)
{
    GridBoard* board = GridBoard::Instance();
    pravix::Ref<GridCell> cell;
    if (!Object::IsAlive(board) || board->cells.Get() == nullptr || !board->cells->TryGetValue(point, cell))
        return nullptr;
    return cell;
}

// Each action ready again: full charge, or none for one that starts uncharged, as at set-up.
void RechargeActions(GridUnit* unit)
{
    if (unit->actions.Get() == nullptr)
        return;
    for (int32_t i = 0; i < unit->actions->Count(); i++)
    {
        ActionScriptBase* action = (*unit->actions)[i];
        action->charge = action->startsUncharged ? 0 : action->GetScaledValue();
    }
}

void StartAppear(GridUnit* unit)
{
    if (!Object::IsAlive(unit->view))
        return;
    unit->view->StartCoroutine(
        unit->view->MakeEffectRoutine(GameStateHub::AppearAnimation(), false, SpriteView::kIdleFramesPerSecond, true)
            .Get());
}

NameList* StageNames(ContentEntry* entry, int32_t stage)
{
    if (entry->stringLists.Get() == nullptr || stage < 0 || stage >= entry->stringLists->Count())
        return nullptr;
    return (*entry->stringLists)[stage];
}
} // namespace

void GameStateHub::StoreStageNames()
{
    const int32_t stage = StageProgress::GetCurrentIndex();
    GameDataStore* store = GameDataStore::Instance();
    store->SetString(StageNameKey(stage), StageProgress::GetName(stage));
    store->SetString(StageNameKey(stage + 1), StageProgress::GetName(stage + 1));
}

void GameStateHub::RestoreStageNames()
{
    const int32_t stage = StageProgress::GetCurrentIndex();
    GameDataStore* store = GameDataStore::Instance();
    if (!store->HasKey(StageNameKey(stage)))
        return;
    StageProgress::SetName(store->GetStringOr(StageNameKey(stage), String::Empty()), stage);
    StageProgress::SetName(store->GetStringOr(StageNameKey(stage + 1), String::Empty()), stage + 1);
}

String* GameStateHub::UnitKey(GridUnit* unit, String* part)
{
    return String::Concat(String::Concat(UnitKeyPrefix(), unit->idText), part);
}

GameDataStore::IntMap* GameStateHub::MakeUnitRecord()
{
    // A unit without an id, or with one another already holds, gets an id of its own, so the record keeps
    // every unit apart.
    auto* seen = pravix::NewObject<NameList>();
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (!Object::IsAlive(unit))
            continue;
        if (unit->idText.Get() == nullptr || seen->Contains(unit->idText))
            unit->idText = pravix::Guid::NewGuid().ToString()->Substring(0, GridUnit::kIdLength);
        seen->Add(unit->idText);
    }
    auto* record = pravix::NewObject<GameDataStore::IntMap>();
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (!Object::IsAlive(unit) || !unit->GetGameObject()->GetActiveSelf())
            continue;
        record->Set(UnitKey(unit, UnitXSuffix()), TessalyEngine::Mathf::RoundToInteger(unit->cellX));
        record->Set(UnitKey(unit, UnitYSuffix()), TessalyEngine::Mathf::RoundToInteger(unit->cellY));
        record->Set(UnitKey(unit, UnitValueSuffix()), unit->GetInfo()->health);
        record->Set(UnitKey(unit, UnitLookSuffix()), Object::IsAlive(unit->view) && unit->view->altLook ? 1 : 0);
    }
    return record;
}

void GameStateHub::SaveBattle()
{
    savedStage = stageIndex;
    GameDataStore* store = GameDataStore::Instance();
    store->SetIntMap(BattleKey(), MakeUnitRecord());
    ObjectList* objects = BoardObjects();
    for (int32_t i = 0; i < objects->Count(); i++)
    {
        BoardObject* object = (*objects)[i];
        if (!Object::IsAlive(object))
            continue;
        if (KiteSpriteAnimation* animation = AnimationOf(object))
            store->SetString(String::Concat(BoardAnimationPrefix(), object->GetGameObject()->GetName()),
                             animation->GetNamePrefix());
    }
    GameAudio* audio = GameAudio::Instance();
    if (Object::IsAlive(audio->musicObject))
    {
        TessalyEngine::AudioSource* source = audio->musicObject->GetComponent<TessalyEngine::AudioSource>();
        if (source != nullptr && source->GetClip() != nullptr)
            store->SetString(MusicKey(), source->GetClip()->GetName());
    }
    store->SetInt(CarriedValueKey(), carriedValue);
}

void GameStateHub::ResumeBattle()
{
    RestoreBattle(0);
}

void GameStateHub::RestoreBattle(int32_t round, GameDataStore::IntMap* unitRecord)
{
    TessalyEngine::Debug::WriteInfo(BattleResumedText());
    battleOver = false;
    GameDataStore* store = GameDataStore::Instance();
    pravix::Ref<GameDataStore::IntMap> record = unitRecord != nullptr ? unitRecord : store->GetIntMap(BattleKey());
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (!Object::IsAlive(unit))
            continue;
        int32_t x = 0;
        if (!record->TryGetValue(UnitKey(unit, UnitXSuffix()), x))
        {
            unit->SetCellKind(GridCell::kFree);
            unit->GetGameObject()->SetActive(false);
            continue;
        }
        unit->GetGameObject()->SetActive(true);
        int32_t value = 0;
        record->TryGetValue(UnitKey(unit, UnitValueSuffix()), value);
        if (value <= 0)
            continue;
        int32_t y = 0;
        int32_t look = 0;
        record->TryGetValue(UnitKey(unit, UnitYSuffix()), y);
        record->TryGetValue(UnitKey(unit, UnitLookSuffix()), look);
        unit->RestoreOnCell(static_cast<float>(x), static_cast<float>(y));
        unit->acted = true;
        unit->moved = true;
        unit->done = true;
        unit->GetInfo()->health = value;
        if (unit->GetGroup() == 0)
        {
            RechargeActions(unit);
            StartCoroutine(unit->MakeStateRoutine(false, true).Get());
        }
        pravix::Array<pravix::Ref<RestorableEffect>>* effects =
            unit->GetGameObject()->CollectComponentsInChildren<RestorableEffect>();
        for (int32_t e = 0; e < effects->Length(); e++)
            (*effects)[e]->StartCoroutine((*effects)[e]->MakeRestoreRoutine().Get());
        if (Object::IsAlive(unit->view))
        {
            unit->view->altLook = look == 1;
            StartAppear(unit);
            unit->view->FadeIn(0);
        }
    }
    carriedValue = store->GetInt(CarriedValueKey());
    ResetWaveCounts(round);

    ContentEntry* entry = ContentDatabase::currentEntry;
    if (entry->goalLists.Get() != nullptr && stageIndex >= 0 && stageIndex < entry->goalLists->Count())
    {
        pravix::List<pravix::Ref<ConditionRule>>* goals = (*entry->goalLists)[stageIndex];
        for (int32_t i = 0; i < goals->Count(); i++)
        {
            ConditionRule* goal = (*goals)[i];
            goal->SetCompleted(false);
            goal->achievable = true;
            goal->Begin();
        }
    }
    ObjectList* objects = BoardObjects();
    for (int32_t i = 0; i < objects->Count(); i++)
    {
        BoardObject* object = (*objects)[i];
        if (!Object::IsAlive(object))
            continue;
        object->GetGameObject()->SetActive(true);
        if (KiteSpriteAnimation* animation = AnimationOf(object))
        {
            animation->SetNamePrefix(store->GetStringOr(
                String::Concat(BoardAnimationPrefix(), object->GetGameObject()->GetName()), String::Empty()));
            animation->SetLoop(true);
            animation->Restart(false);
        }
    }
    for (int32_t i = 0; i < countdownMarkers->Count(); i++)
        if (Object::IsAlive((*countdownMarkers)[i]))
            (*countdownMarkers)[i]->Refresh();
    StartCoroutine(RoundLoopName());
    if (MessageFeed* feed = MessageFeed::Instance())
        feed->SetHudShown(true, true, kFadeSeconds);

    // Read without the store's default write: a battle begun without music leaves its save without the key.
    String* music = store->HasKey(MusicKey()) ? store->GetString(MusicKey()) : String::Empty();
    GameAudio* audio = GameAudio::Instance();
    if (music->EndsWith(IntroMusicMarker()))
        audio->PlayMusicTrack(
            String::Concat(music->Substring(0, music->Length() - IntroMusicMarker()->Length()), LoopMusicMarker()));
    else if (music->EndsWith(LoopMusicMarker()))
        audio->PlayMusicTrack(music);
    else
        audio->PlayMusic(music, kResumeMusicDelay);
}

void GameStateHub::ResetStageObjects()
{
    ContentEntry* entry = ContentDatabase::currentEntry;
    const bool holdMode = ContentDatabase::currentSubEntryKind == static_cast<int32_t>(SubEntryKind::Skirmish);
    const int32_t kind = holdMode ? GridCell::kOccupied : GridCell::kBlocked;
    const int32_t last = holdMode ? stageIndex + 1 : entry->subEntryCount;
    ObjectList* objects = BoardObjects();
    for (int32_t stage = stageIndex; stage < last; stage++)
    {
        NameList* names = StageNames(entry, stage);
        if (names == nullptr)
            continue;
        for (int32_t n = 0; n < names->Count(); n++)
        {
            for (int32_t i = 0; i < objects->Count(); i++)
            {
                BoardObject* object = (*objects)[i];
                if (!Object::IsAlive(object) || *object->GetGameObject()->GetName() != *(*names)[n])
                    continue;
                object->GetGameObject()->SetActive(true);
                if (GridCell* cell = CellOrNull(object->gridPosition))
                    cell->SetKind(kind);
                if (ActionResolver* info = object->GetComponent<ActionResolver>())
                    info->health = info->maxHealth;
            }
        }
    }
}

void GameStateHub::EndStage()
{
    StopCoroutine(RoundLoopName());
    SpendUnits();
}

void GameStateHub::SpendUnits()
{
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (!Object::IsAlive(unit))
            continue;
        unit->acted = true;
        unit->moved = true;
        unit->done = true;
        if (unit->GetGroup() != 0 || !restoreOnStageEnd)
            continue;
        ActionResolver* info = unit->GetInfo();
        info->health = info->maxHealth;
        RechargeActions(unit);
        StartCoroutine(unit->MakeStateRoutine(false, true).Get());
        StartAppear(unit);
    }
}

bool GameStateHub::IsStageCleared()
{
    ContentEntry* entry = ContentDatabase::currentEntry;
    pravix::List<pravix::Ref<GridUnit>>* marked = GameContentLists::Instance()->markedUnits;
    bool cleared = false;
    switch (static_cast<SubEntryKind>(ContentDatabase::currentSubEntryKind))
    {
    case SubEntryKind::Story:
    {
        cleared = true;
        for (int32_t i = 0; i < units->Count() && cleared; i++)
        {
            GridUnit* unit = (*units)[i];
            cleared = !(Object::IsAlive(unit) && unit->GetGameObject()->GetActiveInHierarchy() &&
                        unit->GetGroup() == 1 && !marked->Contains(unit));
        }
        break;
    }
    case SubEntryKind::Skirmish:
    {
        NameList* names = StageNames(entry, stageIndex);
        cleared = true;
        if (names != nullptr && names->Count() > 0)
        {
            ObjectList* objects = BoardObjects();
            for (int32_t i = 0; i < objects->Count() && cleared; i++)
            {
                ActionResolver* info =
                    Object::IsAlive((*objects)[i]) ? (*objects)[i]->GetComponent<ActionResolver>() : nullptr;
                cleared = info == nullptr || info->health <= 0;
            }
        }
        break;
    }
    case SubEntryKind::Hold:
    {
        NameList* names = StageNames(entry, stageIndex);
        const int32_t listed = names == nullptr ? 0 : names->Count();
        if (entry->thresholds->Count() > 0 && listed < (*entry->thresholds)[0])
        {
            EndStage();
            battleOver = true;
            StopCoroutine(RoundLoopName());
            return false;
        }
        cleared = ListActiveSideOneUnits()->Count() == 0;
        if (cleared && entry->thresholds->Count() > 0)
            entry->thresholds->RemoveAt(0);
        break;
    }
    case SubEntryKind::Rescue:
        cleared = entry->roundGoals->Count() > 0 && roundNumber >= (*entry->roundGoals)[0];
        if (cleared)
            entry->roundGoals->RemoveAt(0);
        break;
    case SubEntryKind::Collect:
    {
        cleared = true;
        for (int32_t i = 0; i < marked->Count(); i++)
        {
            GridUnit* unit = (*marked)[i];
            if (!Object::IsAlive(unit))
                continue;
            if (unit->GetGameObject()->GetName()->Contains(LeaderMarkText()))
                break;
            if (unit->GetInfo()->health > 0)
            {
                cleared = false;
                break;
            }
        }
        break;
    }
    case SubEntryKind::Boss:
        cleared = marked->Count() == 0;
        break;
    case SubEntryKind::Interlude:
    case SubEntryKind::Battle:
        cleared = true;
        break;
    default:
        cleared = false;
        break;
    }
    // The round loop that waits on this test is stopped by the stage progression, which starts the next one
    // in the same frame: a battle never runs two loops, nor none while a stage ends.
    if (cleared)
        SpendUnits();
    return cleared;
}

void GameStateHub::DefeatNonPartyUnits()
{
    GridUnit* active = GetActiveUnit();
    for (int32_t i = partySize; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (!Object::IsAlive(unit) || !unit->GetGameObject()->GetActiveInHierarchy())
            continue;
        // On the hub: the fall ends the unit's own coroutines.
        StartCoroutine(
            unit->GetInfo()
                ->Run(pravix::NewObject<ActionPayload>(kDefeatAmount, active, false, nullptr), true, false, true)
                .Get());
    }
    ObjectList* objects = BoardObjects();
    for (int32_t i = 0; i < objects->Count(); i++)
    {
        BoardObject* object = (*objects)[i];
        ActionResolver* info = Object::IsAlive(object) ? object->GetComponent<ActionResolver>() : nullptr;
        if (info != nullptr)
            info->health = 0;
    }
    if (Object::IsAlive(active))
        active->StartCoroutine(active->MakeWaitCommandRoutine().Get());
}
} // namespace Game
