#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/game/actions/ActionResolver.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/SpawnRule.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/effects/ScriptLine.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
using pravix::String;
using TessalyEngine::Object;

namespace
{
String* Number(int32_t value)
{
    return pravix::Int32::ToString(value);
}

String* EntryName()
{
    ContentEntry* entry = ContentDatabase::currentEntry;
    return Object::IsAlive(entry) ? entry->GetGameObject()->GetName() : String::Empty();
}

void DropInProgressMark(GameDataStore* store)
{
    for (String* key : {GameStateHub::InProgressEntryKey(), GameStateHub::InProgressStageKey(),
                        GameStateHub::InProgressRoundKey(), GameStateHub::InProgressReinforcementsKey(),
                        GameStateHub::InProgressSetUpKey(), GameStateHub::InProgressGoalsKey()})
        store->DeleteKey(key);
}

bool ActiveSelf(GridUnit* unit)
{
    return Object::IsAlive(unit) && unit->GetGameObject()->GetActiveSelf();
}

String* GoalKey(int32_t stage, int32_t goal)
{
    return pravix::String::Concat({Number(stage), pravix::Literal<":">(), Number(goal)});
}

pravix::List<pravix::Ref<ConditionRule>>* StageGoals(int32_t stage)
{
    ContentEntry* entry = ContentDatabase::currentEntry;
    if (!Object::IsAlive(entry) || entry->goalLists.Get() == nullptr || stage < 0 || stage >= entry->goalLists->Count())
        return nullptr;
    return (*entry->goalLists)[stage];
}

GridUnit* UnitWithId(pravix::List<pravix::Ref<GridUnit>>* units, String* id)
{
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (Object::IsAlive(unit) && unit->idText.Get() != nullptr && *unit->idText == *id)
            return unit;
    }
    return nullptr;
}
} // namespace

void GameStateHub::RecordBattleInProgress()
{
    // Before the opening's record and after the battle's end there is no battle to come back to: the next
    // launch starts the entry afresh.
    if (madeOnDemand || introRunning || battleFinished || battleOver)
        return;
    SaveBattle();
    GameDataStore* store = GameDataStore::Instance();
    store->SetString(InProgressEntryKey(), EntryName());
    store->SetInt(InProgressStageKey(), stageIndex);
    store->SetInt(InProgressRoundKey(), roundNumber);
    store->SetInt(InProgressSetUpKey(), unitsSetUp);
    // The battle start of the next launch sets up the party and the entry's own units again, but not what
    // came in the rounds since.
    auto* reinforcements = pravix::NewObject<GameDataStore::IntMap>();
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (ActiveSelf(unit) && unit->GetGroup() == 1)
            reinforcements->Set(unit->idText, unit->contentIndex);
    }
    store->SetIntMap(InProgressReinforcementsKey(), reinforcements);
    auto* goals = pravix::NewObject<GameDataStore::IntMap>();
    for (int32_t stage = 0; stage < stageIndex; stage++)
    {
        pravix::List<pravix::Ref<ConditionRule>>* list = StageGoals(stage);
        for (int32_t i = 0; list != nullptr && i < list->Count(); i++)
            goals->Set(GoalKey(stage, i), (*list)[i]->IsCompleted() ? 1 : 0);
    }
    store->SetIntMap(InProgressGoalsKey(), goals);
    TessalyEngine::Debug::WriteInfo(pravix::String::Concat(
        {RecordedRoundText(), Number(roundNumber), OfStageText(), Number(stageIndex + 1), NextLaunchText()}));
    LogUnits(RecordedUnitText());
}

bool GameStateHub::TakeBattleInProgress(int32_t& stage, int32_t& round,
                                        pravix::Ref<GameDataStore::IntMap>& reinforcements,
                                        pravix::Ref<GameDataStore::IntMap>& goals)
{
    GameDataStore* store = GameDataStore::Instance();
    if (!store->HasKey(InProgressEntryKey()))
        return false;
    stage = store->GetIntOr(InProgressStageKey(), -1);
    const bool here = *store->GetStringOr(InProgressEntryKey(), String::Empty()) == *EntryName() &&
                      stage >= stageIndex && store->HasKey(BattleKey());
    round = store->GetIntOr(InProgressRoundKey(), 1);
    auto map = [&](String* key)
    { return store->HasKey(key) ? store->GetIntMap(key) : pravix::NewObject<GameDataStore::IntMap>(); };
    reinforcements = map(InProgressReinforcementsKey());
    goals = map(InProgressGoalsKey());
    const int32_t setUp = store->GetIntOr(InProgressSetUpKey(), 0);
    if (here && setUp > unitsSetUp)
        unitsSetUp = setUp;
    DropInProgressMark(store);
    return here;
}

void GameStateHub::PassClearedStage(GameDataStore::IntMap* goals)
{
    pravix::List<pravix::Ref<ConditionRule>>* list = StageGoals(stageIndex);
    for (int32_t i = 0; list != nullptr && i < list->Count(); i++)
    {
        int32_t completed = 0;
        goals->TryGetValue(GoalKey(stageIndex, i), completed);
        // The earlier launch gave the completion its sound and reward.
        (*list)[i]->completed = completed == 1;
    }
    ContentEntry* entry = ContentDatabase::currentEntry;
    const int32_t kind = entry->subEntryKinds.Get() != nullptr && stageIndex < entry->subEntryKinds->Count()
                             ? (*entry->subEntryKinds)[stageIndex]
                             : ContentDatabase::currentSubEntryKind;
    pravix::List<int32_t>* clearing = kind == static_cast<int32_t>(SubEntryKind::Rescue) ? entry->roundGoals.Get()
                                      : kind == static_cast<int32_t>(SubEntryKind::Hold) ? entry->thresholds.Get()
                                                                                         : nullptr;
    if (clearing != nullptr && clearing->Count() > 0)
        clearing->RemoveAt(0);
}

pravix::Routine GameStateHub::MakeBattleResumeRoutine(int32_t stage, int32_t round,
                                                      GameDataStore::IntMap* reinforcements,
                                                      GameDataStore::IntMap* goals)
{
    pravix::Ref<GameDataStore::IntMap> held = reinforcements;
    ContentEntry* entry = ContentDatabase::currentEntry;
    if (stage > stageIndex)
    {
        while (stageIndex < stage)
        {
            PassClearedStage(goals);
            stageIndex++;
        }
        if (entry->subEntryKinds.Get() != nullptr && stageIndex < entry->subEntryKinds->Count())
            ContentDatabase::currentSubEntryKind = (*entry->subEntryKinds)[stageIndex];
        // The director has started the sub-entries up to this stage's, and their scripts have played.
        if (entry->lastStartedPart < stageIndex + 1)
            entry->lastStartedPart = stageIndex + 1;
        pravix::List<pravix::Ref<ReactionDirector::Script>>* queue = ReactionDirector::ScriptQueue();
        while (queue->Count() > 0 && (*queue)[0]->Count() > 0 && (*(*queue)[0])[0]->partNumber <= stageIndex + 1)
            queue->RemoveAt(0);
        ResetStageObjects();
    }
    String* point = nullptr;
    if (entry->spawnRules.Get() != nullptr && entry->spawnRules->Count() > 0 &&
        (*entry->spawnRules)[0]->spawnPoints->Count() > 0)
        point = (*(*entry->spawnRules)[0]->spawnPoints)[0];
    // In key order, so that every launch brings them in the same order; the record puts each on its cell.
    auto* ids = pravix::NewObject<pravix::List<pravix::Ref<String>>>();
    held->ForEach(
        [&](String* id, int32_t)
        {
            int32_t at = ids->Count();
            while (at > 0 && String::Compare((*ids)[at - 1], id) > 0)
                at--;
            ids->Insert(at, id);
        });
    pravix::Ref<pravix::List<pravix::Ref<String>>> order = ids;
    for (int32_t i = 0; point != nullptr && i < order->Count(); i++)
    {
        pravix::Ref<String> id = (*order)[i];
        if (UnitWithId(units, id) != nullptr)
            continue;
        auto* before = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
        for (int32_t u = 0; u < units->Count(); u++)
            before->Add((*units)[u]);
        pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> kept = before;
        auto* indices = pravix::NewObject<pravix::List<int32_t>>();
        int32_t contentIndex = 0;
        held->TryGetValue(id, contentIndex);
        indices->Add(contentIndex);
        co_yield StartCoroutine(MakeGroupSpawnRoutine(point, 0, indices).Get());
        for (int32_t u = 0; u < units->Count(); u++)
        {
            GridUnit* unit = (*units)[u];
            if (Object::IsAlive(unit) && !kept->Contains(unit))
                unit->idText = id;
        }
    }
    RestoreBattle(round);
    // A unit restored onto the cell another left afterwards lost its hold on it: each takes its own again.
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (!ActiveSelf(unit))
            continue;
        unit->SetCellKind(GridCell::kOccupied);
        unit->SetCellOccupant(unit);
    }
    TessalyEngine::Debug::WriteInfo(
        pravix::String::Concat({ResumedRoundText(), Number(round), OfStageText(), Number(stageIndex + 1)}));
    LogUnits(ResumedUnitText());
}

void GameStateHub::LogUnits(String* what)
{
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (!Object::IsAlive(unit) || !unit->GetGameObject()->GetActiveSelf())
            continue;
        ActionResolver* info = unit->GetInfo();
        TessalyEngine::Debug::WriteInfo(pravix::String::Concat(
            {what, pravix::Literal<" ">(), unit->idText, pravix::Literal<" on cell (">(),
             Number(TessalyEngine::Mathf::RoundToInteger(unit->cellX)), pravix::Literal<", ">(),
             Number(TessalyEngine::Mathf::RoundToInteger(unit->cellY)), pravix::Literal<") with ">(),
             Number(info->health), pravix::Literal<" of ">(), Number(info->maxHealth)}));
    }
}

void GameStateHub::LogOutcome()
{
    LogUnits(FinalUnitText());
    ContentEntry* entry = ContentDatabase::currentEntry;
    if (!Object::IsAlive(entry) || entry->goalLists.Get() == nullptr)
        return;
    for (int32_t stage = 0; stage <= stageIndex && stage < entry->goalLists->Count(); stage++)
    {
        pravix::List<pravix::Ref<ConditionRule>>* goals = (*entry->goalLists)[stage];
        for (int32_t i = 0; i < goals->Count(); i++)
        {
            ConditionRule* goal = (*goals)[i];
            TessalyEngine::Debug::WriteInfo(pravix::String::Concat(
                {pravix::Literal<"GameStateHub: at the end, goal ">(), Number(i + 1), OfStageText(), Number(stage + 1),
                 pravix::Literal<" (">(), goal->key.Get() ? goal->key.Get() : String::Empty(),
                 goal->IsCompleted() ? pravix::Literal<") completed">() : pravix::Literal<") not completed">(),
                 goal->achievable ? String::Empty() : pravix::Literal<", out of reach">()}));
        }
    }
}
} // namespace Game
