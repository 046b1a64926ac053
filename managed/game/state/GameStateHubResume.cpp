#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/SpawnRule.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/ScriptDirector.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
using pravix::String;
using TessalyEngine::Object;
using UnitList = pravix::List<pravix::Ref<GridUnit>>;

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
    for (String* key :
         {GameStateHub::InProgressEntryKey(), GameStateHub::InProgressStageKey(), GameStateHub::InProgressRoundKey(),
          GameStateHub::InProgressReinforcementsKey(), GameStateHub::InProgressSetUpKey(),
          GameStateHub::InProgressGoalsKey(), GameStateHub::InProgressStateKey(), GameStateHub::InProgressMembersKey()})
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

int32_t OrderOf(GameDataStore::IntMap* state, String* id)
{
    int32_t order = -1;
    if (state != nullptr)
        state->TryGetValue(String::Concat({GameStateHub::UnitKeyPrefix(), id, pravix::Literal<":order">()}), order);
    return order;
}

pravix::List<pravix::Ref<String>>* RecordedOrder(GameDataStore::IntMap* reinforcements, GameDataStore::IntMap* state)
{
    auto* ids = pravix::NewObject<pravix::List<pravix::Ref<String>>>();
    reinforcements->ForEach(
        [&](String* id, int32_t)
        {
            int32_t at = ids->Count();
            while (at > 0)
            {
                const int32_t before = OrderOf(state, (*ids)[at - 1]);
                const int32_t own = OrderOf(state, id);
                if (before != own ? before < own : String::Compare((*ids)[at - 1], id) <= 0)
                    break;
                at--;
            }
            ids->Insert(at, id);
        });
    return ids;
}

pravix::List<pravix::Ref<GridUnit>>* CopyOf(pravix::List<pravix::Ref<GridUnit>>* units)
{
    auto* copy = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    for (int32_t u = 0; u < units->Count(); u++)
        copy->Add((*units)[u]);
    return copy;
}

void NameNewUnits(pravix::List<pravix::Ref<GridUnit>>* units, pravix::List<pravix::Ref<GridUnit>>* kept, String* id)
{
    for (int32_t u = 0; u < units->Count(); u++)
    {
        GridUnit* unit = (*units)[u];
        if (Object::IsAlive(unit) && !kept->Contains(unit))
            unit->idText = id;
    }
}

// Stable, units the record lacks after those it orders.
void SortByRecordedOrder(pravix::List<pravix::Ref<GridUnit>>* units, int32_t from, int32_t to,
                         GameDataStore::IntMap* state)
{
    auto rank = [&](GridUnit* unit)
    {
        const int32_t order =
            Object::IsAlive(unit) && unit->idText.Get() != nullptr ? OrderOf(state, unit->idText) : -1;
        return order < 0 ? 2147483647 : order;
    };
    for (int32_t i = from + 1; i < to; i++)
    {
        pravix::Ref<GridUnit> unit = (*units)[i];
        int32_t at = i;
        while (at > from && rank((*units)[at - 1]) > rank(unit))
        {
            (*units)[at] = (*units)[at - 1];
            at--;
        }
        (*units)[at] = unit;
    }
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
// The director the opening would have started: it puts the speech window away and speaks the reactions of
// the rounds to come, the scripts of the stages up to this one's played.
void StartDirectorPast(int32_t stageIndex)
{
    ScriptDirector::Instance();
    pravix::List<pravix::Ref<ScriptDirector::Script>>* queue = ScriptDirector::ScriptQueue();
    while (queue->Count() > 0 && (*queue)[0]->Count() > 0 && (*(*queue)[0])[0]->partNumber <= stageIndex + 1)
        queue->RemoveAt(0);
}

// The entry's first spawn point; null when it has none.
String* FirstSpawnPoint(ContentEntry* entry)
{
    if (entry->spawnRules.Get() != nullptr && entry->spawnRules->Count() > 0 &&
        (*entry->spawnRules)[0]->spawnPoints->Count() > 0)
        return (*(*entry->spawnRules)[0]->spawnPoints)[0];
    return nullptr;
}

// A unit restored onto the cell another left afterwards lost its hold on it: each takes its own again.
void ReclaimCells(pravix::List<pravix::Ref<GridUnit>>* units)
{
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (!ActiveSelf(unit))
            continue;
        unit->SetCellKind(GridCell::kOccupied);
        unit->SetCellOccupant(unit);
    }
}
} // namespace

void GameStateHub::RecordBattleInProgress()
{
    // Before the first round and after the battle's end there is no battle to come back to: the next launch
    // starts the entry afresh. Between two stages the last round of the one cleared is played again, and
    // clears it again.
    if (madeOnDemand || battleFinished || battleOver || roundState.Get() == nullptr)
        return;
    // The stage's own record, which a lost battle's retry goes back to, stays as the stage's start left it.
    GameDataStore* store = GameDataStore::Instance();
    int32_t stage = 0;
    int32_t round = 1;
    int32_t setUp = unitsSetUp;
    roundState->TryGetValue(RoundStateStageKey(), stage);
    roundState->TryGetValue(RoundStateRoundKey(), round);
    roundState->TryGetValue(RoundStateSetUpKey(), setUp);
    store->SetString(InProgressEntryKey(), EntryName());
    store->SetInt(InProgressStageKey(), stage);
    store->SetInt(InProgressRoundKey(), round);
    store->SetInt(InProgressSetUpKey(), setUp);
    // The battle start of the next launch sets up the party and the entry's own units again, but not what
    // came in the rounds since.
    store->SetIntMap(InProgressReinforcementsKey(), roundReinforcements);
    store->SetIntMap(InProgressGoalsKey(), roundEarlierGoals);
    store->SetIntMap(InProgressStateKey(), roundState);
    store->SetIntMap(InProgressMembersKey(), roundMembers);
    TessalyEngine::Debug::WriteInfo(pravix::String::Concat(
        {RecordedRoundText(), Number(round), OfStageText(), Number(stage + 1), NextLaunchText()}));
    for (int32_t i = 0; i < roundUnitLines->Count(); i++)
        TessalyEngine::Debug::WriteInfo((*roundUnitLines)[i]);
}

namespace
{
// The store's quit records the battle under way before it saves.
void RecordBattleOnQuit()
{
    if (GameStateHub* hub = GameStateHub::Current())
        hub->RecordBattleInProgress();
}
[[maybe_unused]] const bool kBattleRecordedOnQuit = (GameDataStore::SetQuitRecorder(&RecordBattleOnQuit), true);
} // namespace

bool GameStateHub::TakeBattleInProgress(int32_t& stage, int32_t& round,
                                        pravix::Ref<GameDataStore::IntMap>& reinforcements,
                                        pravix::Ref<GameDataStore::IntMap>& goals,
                                        pravix::Ref<GameDataStore::IntMap>& state,
                                        pravix::Ref<GameDataStore::IntMap>& members)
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
    state = store->HasKey(InProgressStateKey()) ? store->GetIntMap(InProgressStateKey()) : nullptr;
    members = store->HasKey(InProgressMembersKey()) ? store->GetIntMap(InProgressMembersKey()) : nullptr;
    const int32_t setUp = store->GetIntOr(InProgressSetUpKey(), 0);
    if (here && setUp > unitsSetUp)
        unitsSetUp = setUp;
    DropInProgressMark(store);
    return here;
}

bool GameStateHub::HasRoundStateRecord()
{
    GameDataStore* store = GameDataStore::Instance();
    return store->HasKey(InProgressEntryKey()) && store->HasKey(InProgressStateKey()) &&
           store->HasKey(InProgressMembersKey()) &&
           *store->GetStringOr(InProgressEntryKey(), String::Empty()) == *EntryName();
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
                                                      GameDataStore::IntMap* goals, GameDataStore::IntMap* state,
                                                      GameDataStore::IntMap* members)
{
    pravix::Ref<GameDataStore::IntMap> held = reinforcements;
    pravix::Ref<GameDataStore::IntMap> heldState = state;
    pravix::Ref<GameDataStore::IntMap> heldMembers = members;
    // The scene's other objects start first, as they do before the opening brings anyone.
    co_yield nullptr;
    ContentEntry* entry = ContentDatabase::currentEntry;
    while (stageIndex < stage)
    {
        PassClearedStage(goals);
        stageIndex++;
    }
    if (entry->subEntryKinds.Get() != nullptr && stageIndex < entry->subEntryKinds->Count())
        ContentDatabase::currentSubEntryKind = (*entry->subEntryKinds)[stageIndex];
    // The director has started the sub-entries up to this stage's, and their scripts, the opening's
    // included, have played.
    if (entry->lastStartedPart < stageIndex + 1)
        entry->lastStartedPart = stageIndex + 1;
    StartDirectorPast(stageIndex);
    ResetStageObjects();
    String* point = FirstSpawnPoint(entry);
    // The party the skipped opening would have brought, each member at the first spawn point under its
    // recorded identifier; the record then puts each on its cell.
    pravix::Ref<pravix::List<pravix::Ref<TeamMember>>> roster = GetRoster();
    pravix::Ref<pravix::List<pravix::Ref<String>>> party = heldMembers.Get() != nullptr
                                                               ? RecordedOrder(heldMembers, heldState)
                                                               : pravix::NewObject<pravix::List<pravix::Ref<String>>>();
    for (int32_t i = 0; point != nullptr && roster.Get() != nullptr && i < party->Count(); i++)
    {
        pravix::Ref<String> id = (*party)[i];
        int32_t index = -1;
        heldMembers->TryGetValue(id, index);
        if (UnitWithId(units, id) != nullptr || index < 0 || index >= roster->Count())
            continue;
        pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> kept = CopyOf(units);
        GameContentLists* lists = GameContentLists::Instance();
        co_yield lists->StartCoroutine(
            lists->MakeSpawnMemberRoutine((*roster)[index], point, false, 0, std::nullopt, true, false).Get());
        NameNewUnits(units, kept, id);
    }
    pravix::Ref<pravix::List<pravix::Ref<String>>> order = RecordedOrder(held, heldState);
    for (int32_t i = 0; point != nullptr && i < order->Count(); i++)
    {
        pravix::Ref<String> id = (*order)[i];
        if (UnitWithId(units, id) != nullptr)
            continue;
        pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> kept = CopyOf(units);
        auto* indices = pravix::NewObject<pravix::List<int32_t>>();
        int32_t contentIndex = 0;
        held->TryGetValue(id, contentIndex);
        indices->Add(contentIndex);
        co_yield StartCoroutine(MakeGroupSpawnRoutine(point, 0, indices).Get());
        NameNewUnits(units, kept, id);
    }
    // Each side in the order the record gives, which is the order of their turns.
    if (heldState.Get() != nullptr)
    {
        SortByRecordedOrder(units, 0, partySize, heldState);
        SortByRecordedOrder(units, partySize, units->Count(), heldState);
    }
    if (CameraController* camera = CameraController::Instance())
        camera->SetMode(0);
    introRunning = false;
    ZoomIfCamera(true);
    // The round loop RestoreBattle starts puts the round's state back before anything of it runs.
    pendingRoundState = heldState;
    resumePending = true;
    RestoreBattle(round, heldState);
    ReclaimCells(units);
    // Setting the recorded units up again counted them once more: the units that come in later take the
    // numbers they took in the run never left.
    int32_t setUp = unitsSetUp;
    if (heldState.Get() != nullptr && heldState->TryGetValue(RoundStateSetUpKey(), setUp))
        unitsSetUp = setUp;
    // A round that began under its stage's start goes on under it again: the goals a person was reading
    // come back until they are closed, and the taps that closed them close them again rather than reaching
    // the board beneath.
    int32_t saved = stageIndex;
    if (heldState.Get() != nullptr && heldState->TryGetValue(RoundStateSavedStageKey(), saved) && saved < stageIndex)
        StartCoroutine(RunStageStart().Get());
}

void GameStateHub::LogUnits(String* what)
{
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (Object::IsAlive(unit) && unit->GetGameObject()->GetActiveSelf())
            TessalyEngine::Debug::WriteInfo(UnitLine(what, unit));
    }
}

void GameStateHub::KeepStageEndBoard()
{
    UnitList* marked = GameContentLists::Instance()->markedUnits;
    pravix::Ref<UnitList> opponents = ListActiveSideOneUnits();
    stageEndUnits = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    stageEndLines = pravix::NewObject<pravix::List<pravix::Ref<String>>>();
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (!Object::IsAlive(unit) || !unit->GetGameObject()->GetActiveSelf())
            continue;
        const bool leaving = opponents->Contains(unit) && !marked->Contains(unit);
        stageEndUnits->Add(unit);
        stageEndLines->Add(leaving ? UnitLine(FinalUnitText(), unit) : nullptr);
    }
}

void GameStateHub::LogOutcome(bool afterStageEnd)
{
    if (afterStageEnd && stageEndUnits.Get() != nullptr)
    {
        for (int32_t i = 0; i < stageEndUnits->Count(); i++)
        {
            GridUnit* unit = (*stageEndUnits)[i];
            if (String* line = (*stageEndLines)[i])
                TessalyEngine::Debug::WriteInfo(line);
            else if (Object::IsAlive(unit) && unit->GetGameObject()->GetActiveSelf())
                TessalyEngine::Debug::WriteInfo(UnitLine(FinalUnitText(), unit));
        }
        // Units that came in after the stage's end.
        for (int32_t i = 0; i < units->Count(); i++)
        {
            GridUnit* unit = (*units)[i];
            if (!stageEndUnits->Contains(unit) && Object::IsAlive(unit) && unit->GetGameObject()->GetActiveSelf())
                TessalyEngine::Debug::WriteInfo(UnitLine(FinalUnitText(), unit));
        }
    }
    else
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
