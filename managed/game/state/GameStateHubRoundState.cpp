#include <bit>

#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BreakableTarget.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/CountdownMarker.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/ScriptedUnitAI.h"
#include "managed/game/state/StageDropList.h"
#include "managed/game/state/UnitAI.h"
#include "managed/game/state/UnitEffectBase.h"
#include "managed/game/state/ValueFields.h"

namespace Game
{
using pravix::String;
using TessalyEngine::Object;
using IntMap = GameDataStore::IntMap;

namespace
{
String* StateNumber(int32_t value)
{
    return pravix::Int32::ToString(value);
}

String* StateKey(std::initializer_list<String*> parts)
{
    auto* joined = pravix::NewObject<pravix::StringBuilder>();
    bool first = true;
    for (String* part : parts)
    {
        if (!first)
            joined->Append(u':');
        joined->Append(part);
        first = false;
    }
    return joined->ToString();
}

// "unit:<id>", as the battle record's keys begin.
String* UnitPrefix(String* id)
{
    return String::Concat(GameStateHub::UnitKeyPrefix(), id);
}

int32_t ReadState(IntMap* map, String* key, int32_t fallback)
{
    int32_t value = fallback;
    map->TryGetValue(key, value);
    return value;
}

bool StandsOnBoard(GridUnit* unit)
{
    return Object::IsAlive(unit) && unit->GetGameObject()->GetActiveSelf();
}

void SaveFields(pravix::Object* object, String* prefix, IntMap* into)
{
    ForEachValueField(object,
                      [&](const pravix::Field& field, char* at)
                      {
                          int32_t value = 0;
                          if (field.type->kind == pravix::kElementI4)
                              value = *reinterpret_cast<int32_t*>(at);
                          else if (field.type->kind == pravix::kElementBoolean)
                              value = *reinterpret_cast<bool*>(at) ? 1 : 0;
                          else
                              value = std::bit_cast<int32_t>(*reinterpret_cast<float*>(at));
                          into->Set(StateKey({prefix, pravix::Str(field.name)}), value);
                      });
}

void LoadFields(pravix::Object* object, String* prefix, IntMap* from)
{
    ForEachValueField(object,
                      [&](const pravix::Field& field, char* at)
                      {
                          int32_t value = 0;
                          if (!from->TryGetValue(StateKey({prefix, pravix::Str(field.name)}), value))
                              return;
                          if (field.type->kind == pravix::kElementI4)
                              *reinterpret_cast<int32_t*>(at) = value;
                          else if (field.type->kind == pravix::kElementBoolean)
                              *reinterpret_cast<bool*>(at) = value != 0;
                          else
                              *reinterpret_cast<float*>(at) = std::bit_cast<float>(value);
                      });
}

pravix::List<pravix::Ref<ConditionRule>>* GoalsOf(int32_t stage)
{
    ContentEntry* entry = ContentDatabase::currentEntry;
    if (!Object::IsAlive(entry) || entry->goalLists.Get() == nullptr || stage < 0 || stage >= entry->goalLists->Count())
        return nullptr;
    return (*entry->goalLists)[stage];
}

// What a drop list's items are taken from, the entry's fixed drops first: an item is recorded by its place here.
pravix::List<pravix::Ref<GameItem>>* DropSources()
{
    auto* sources = pravix::NewObject<pravix::List<pravix::Ref<GameItem>>>();
    ContentEntry* entry = ContentDatabase::currentEntry;
    if (Object::IsAlive(entry) && entry->fixedDrops.Get() != nullptr)
        for (int32_t i = 0; i < entry->fixedDrops->Count(); i++)
            sources->Add((*entry->fixedDrops)[i]);
    pravix::List<pravix::Ref<GameItem>>* catalog = ItemCatalog::Instance()->GetAllItems();
    for (int32_t i = 0; i < catalog->Count(); i++)
        sources->Add((*catalog)[i]);
    return sources;
}

constexpr pravix::TextConstant<"drops"> DropsPrefix{};

// A unit's mind: its threat list in its order, which breaks ties between equal scores, its preference and
// the bands a scripted one has used.
void SaveUnitAI(UnitAI* ai, String* id, pravix::List<pravix::Ref<GridUnit>>* units, IntMap* state)
{
    if (ai == nullptr)
        return;
    String* threat = StateKey({UnitPrefix(id), pravix::Literal<"threat">()});
    state->Set(StateKey({threat, pravix::Literal<"count">()}), ai->threats->Count());
    for (int32_t t = 0; t < ai->threats->Count(); t++)
    {
        ThreatEntry* entry = (*ai->threats)[t];
        String* prefix = StateKey({threat, StateNumber(t)});
        state->Set(StateKey({prefix, pravix::Literal<"unit">()}), units->IndexOf(entry->unit));
        state->Set(StateKey({prefix, pravix::Literal<"weight">()}), std::bit_cast<int32_t>(entry->weight));
        state->Set(StateKey({prefix, pravix::Literal<"score">()}), std::bit_cast<int32_t>(entry->score));
    }
    state->Set(StateKey({UnitPrefix(id), pravix::Literal<"preferred">()}), ai->usePreferredAction ? 1 : 0);
    if (ScriptedUnitAI* scripted = pravix::As<ScriptedUnitAI>(ai); scripted != nullptr && scripted->usedC.Get())
        for (int32_t band = 0; band < scripted->usedC->Length(); band++)
            state->Set(StateKey({UnitPrefix(id), pravix::Literal<"usedBand">(), StateNumber(band)}),
                       (*scripted->usedC)[band] ? 1 : 0);
}

// The drop list, once made, holds what the battle can still drop; a launch that made it again at the
// next fall would take the making's draws out of the round's.
void SaveDrops(IntMap* state)
{
    if (StageDropList* drops = StageDropList::instance; Object::IsAlive(drops) && drops->items.Get() != nullptr)
    {
        SaveFields(drops, DropsPrefix(), state);
        pravix::List<pravix::Ref<GameItem>>* sources = DropSources();
        state->Set(StateKey({DropsPrefix(), pravix::Literal<"items">()}), drops->items->Count());
        for (int32_t i = 0; i < drops->items->Count(); i++)
            state->Set(StateKey({DropsPrefix(), pravix::Literal<"item">(), StateNumber(i)}),
                       sources->IndexOf((*drops->items)[i]));
    }
}

void LoadUnitAI(UnitAI* ai, String* id, pravix::List<pravix::Ref<GridUnit>>* units, IntMap* state)
{
    if (ai == nullptr)
        return;
    String* threat = StateKey({UnitPrefix(id), pravix::Literal<"threat">()});
    const int32_t count = ReadState(state, StateKey({threat, pravix::Literal<"count">()}), -1);
    if (count >= 0)
    {
        auto* threats = pravix::NewObject<pravix::List<pravix::Ref<ThreatEntry>>>();
        for (int32_t t = 0; t < count; t++)
        {
            String* prefix = StateKey({threat, StateNumber(t)});
            const int32_t index = ReadState(state, StateKey({prefix, pravix::Literal<"unit">()}), -1);
            if (index < 0 || index >= units->Count() || !Object::IsAlive((*units)[index]))
                continue;
            auto* entry = pravix::NewObject<ThreatEntry>((*units)[index].Get(), 0.0f);
            entry->weight = std::bit_cast<float>(ReadState(state, StateKey({prefix, pravix::Literal<"weight">()}), 0));
            entry->score = std::bit_cast<float>(ReadState(state, StateKey({prefix, pravix::Literal<"score">()}), 0));
            threats->Add(entry);
        }
        ai->threats = threats;
    }
    ai->usePreferredAction = ReadState(state, StateKey({UnitPrefix(id), pravix::Literal<"preferred">()}),
                                       ai->usePreferredAction ? 1 : 0) != 0;
    if (ScriptedUnitAI* scripted = pravix::As<ScriptedUnitAI>(ai); scripted != nullptr && scripted->usedC.Get())
        for (int32_t band = 0; band < scripted->usedC->Length(); band++)
            (*scripted->usedC)[band] =
                ReadState(state, StateKey({UnitPrefix(id), pravix::Literal<"usedBand">(), StateNumber(band)}),
                          (*scripted->usedC)[band] ? 1 : 0) != 0;
}

// The drop list, made here, its own draws undone when the round's draws are put back last; then it holds the
// recorded items, of which a record holds an entry each.
void LoadDrops(IntMap* state)
{
    const int32_t dropItems = ReadState(state, StateKey({DropsPrefix(), pravix::Literal<"items">()}), -1);
    if (dropItems >= 0 && dropItems <= state->Count())
    {
        StageDropList* drops = StageDropList::Instance();
        LoadFields(drops, DropsPrefix(), state);
        pravix::List<pravix::Ref<GameItem>>* sources = DropSources();
        auto* items = pravix::NewObject<pravix::List<pravix::Ref<GameItem>>>();
        for (int32_t i = 0; i < dropItems; i++)
        {
            const int32_t at =
                ReadState(state, StateKey({DropsPrefix(), pravix::Literal<"item">(), StateNumber(i)}), -1);
            if (at >= 0 && at < sources->Count())
                items->Add((*sources)[at]);
        }
        drops->items = items;
    }
}

// The hub's battle-wide counts, which goals, the gauge and the results read: named once for both ways.
template <class Visit> void ForEachHubCount(GameStateHub* hub, Visit visit)
{
    visit("defeatCount", hub->defeatCount);
    visit("sideZeroDamage", hub->sideZeroDamage);
    visit("actionCount", hub->actionCount);
    visit("resolveCount", hub->resolveCount);
    visit("counterA", hub->counterA);
    visit("counterB", hub->counterB);
    visit("battleValue", hub->battleValue);
    visit("carriedValue", hub->carriedValue);
    visit("destroyedObjectCount", hub->destroyedObjectCount);
    visit("insertedUnits", hub->insertedUnits);
    visit("preparedAmount", hub->preparedAmount);
}

// "Game.FlatDefenceEffect": the name the class is found again by in the next launch.
String* ClassFullName(pravix::Object* object)
{
    const pravix::Class* klass = object->GetClass();
    return String::Concat({pravix::Str(klass->nameSpace), pravix::Literal<".">(), pravix::Str(klass->name)});
}

// The class the record names for effect e of the prefix; null for a record taken before effects were named.
String* RecordedEffectClass(IntMap* state, String* effectPrefix)
{
    String* start = StateKey({effectPrefix, pravix::Literal<"class">(), String::Empty()});
    String* found = nullptr;
    state->ForEach(
        [&](String* key, int32_t)
        {
            if (found == nullptr && key->StartsWith(start))
                found = key->Substring(start->Length(), key->Length() - start->Length());
        });
    return found;
}

// The unit's effects as the round began: those its prefab gave it take their recorded fields, and those the
// battle gave it since come back after them, each of its recorded class with its fields, starting again as they
// started then. A record whose effects do not begin with the unit's own leaves them as they stand.
void RestoreEffects(GridUnit* unit, String* id, IntMap* state)
{
    pravix::Array<pravix::Ref<UnitEffectBase>>* effects = unit->GetGameObject()->CollectComponents<UnitEffectBase>();
    const int32_t recorded = ReadState(state, StateKey({UnitPrefix(id), pravix::Literal<"effects">()}), -1);
    if (recorded < effects->Length())
        return;
    auto prefixOf = [&](int32_t e) { return StateKey({UnitPrefix(id), pravix::Literal<"effect">(), StateNumber(e)}); };
    for (int32_t e = 0; e < effects->Length(); e++)
    {
        String* named = RecordedEffectClass(state, prefixOf(e));
        if (named != nullptr && !named->Equals(ClassFullName((*effects)[e])))
            return;
    }
    for (int32_t e = 0; e < effects->Length(); e++)
        LoadFields((*effects)[e], prefixOf(e), state);
    for (int32_t e = effects->Length(); e < recorded; e++)
    {
        String* named = RecordedEffectClass(state, prefixOf(e));
        pravix::RuntimeType* type = named != nullptr ? pravix::RuntimeType::GetType(named) : nullptr;
        if (type == nullptr)
            return;
        auto* effect = pravix::As<UnitEffectBase>(unit->GetGameObject()->AddComponent(type));
        if (effect == nullptr)
            return;
        LoadFields(effect, prefixOf(e), state);
    }
}
} // namespace

void GameStateHub::BreakTargetQuietly(CountdownMarker* marker)
{
    const int32_t at = countdownMarkers->IndexOf(marker);
    if (at >= 0)
        countdownMarkers->RemoveAt(at);
    BreakableTarget* target = marker->GetComponent<BreakableTarget>();
    if (target == nullptr)
        return;
    String* name = target->GetGameObject()->GetName();
    ContentEntry* entry = ContentDatabase::currentEntry;
    if (entry->stringLists.Get() != nullptr && stageIndex >= 0 && stageIndex < entry->stringLists->Count())
    {
        pravix::List<pravix::Ref<String>>* names = (*entry->stringLists)[stageIndex];
        for (int32_t i = names->Count() - 1; i >= 0; i--)
            if (*(*names)[i] == *name)
                names->RemoveAt(i);
    }
    GridBoard* board = GridBoard::Instance();
    pravix::Ref<GridCell> cell;
    if (Object::IsAlive(board) && board->cells.Get() != nullptr &&
        board->cells->TryGetValue(target->gridPosition, cell))
    {
        cell->SetKind(GridCell::kFree);
        cell->occupant = nullptr;
    }
    target->GetGameObject()->SetActive(false);
}

String* GameStateHub::UnitLine(String* what, GridUnit* unit)
{
    ActionResolver* info = unit->GetInfo();
    return String::Concat({what, pravix::Literal<" ">(), unit->idText, pravix::Literal<" on cell (">(),
                           StateNumber(TessalyEngine::Mathf::RoundToInteger(unit->cellX)), pravix::Literal<", ">(),
                           StateNumber(TessalyEngine::Mathf::RoundToInteger(unit->cellY)), pravix::Literal<") with ">(),
                           StateNumber(info->health), pravix::Literal<" of ">(), StateNumber(info->maxHealth)});
}

void GameStateHub::RecordRoundStart()
{
    // First, for it gives every unit an id the keys below can name.
    pravix::Ref<IntMap> unitRecord = MakeUnitRecord();
    auto* state = pravix::NewObject<IntMap>();
    unitRecord->ForEach([&](String* key, int32_t value) { state->Set(key, value); });
    state->Set(RoundStateRoundKey(), roundNumber);
    state->Set(RoundStateStageKey(), stageIndex);
    state->Set(RoundStateSetUpKey(), unitsSetUp);
    const TessalyEngine::Random::State random = TessalyEngine::Random::GetState();
    for (int32_t word = 0; word < 4; word++)
        state->Set(StateKey({RoundStateRandomKey(), StateNumber(word)}), static_cast<int32_t>(random.words[word]));
    ForEachHubCount(this, [&](const char* name, int32_t& value) { state->Set(pravix::Str(name), value); });
    state->Set(pravix::Literal<"battleTime">(), std::bit_cast<int32_t>(battleTime));
    state->Set(pravix::Literal<"eventFlag">(), eventFlag ? 1 : 0);
    state->Set(pravix::Literal<"firstStage">(), firstStage ? 1 : 0);
    state->Set(RoundStateSavedStageKey(), savedStage);
    state->Set(pravix::Literal<"battleSeconds">(),
               std::bit_cast<int32_t>(TessalyEngine::Time::GetRealtimeSinceStartup() - startRealtime));

    auto* reinforcements = pravix::NewObject<IntMap>();
    auto* members = pravix::NewObject<IntMap>();
    pravix::List<pravix::Ref<TeamMember>>* roster = GetRoster();
    auto* lines = pravix::NewObject<pravix::List<pravix::Ref<String>>>();
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (!StandsOnBoard(unit) || unit->idText.Get() == nullptr)
            continue;
        String* id = unit->idText;
        state->Set(StateKey({UnitPrefix(id), pravix::Literal<"order">()}), i);
        if (unit->GetGroup() == 1)
            reinforcements->Set(id, unit->contentIndex);
        else if (roster != nullptr && Object::IsAlive(unit->member) && roster->Contains(unit->member))
            members->Set(id, roster->IndexOf(unit->member));
        lines->Add(UnitLine(RecordedUnitText(), unit));
        state->Set(StateKey({UnitPrefix(id), pravix::Literal<"damageTaken">()}), unit->GetInfo()->damageTaken);
        // The way it faces, which decides whether it turns before it walks or strikes.
        state->Set(StateKey({UnitPrefix(id), pravix::Literal<"facing">()}),
                   std::bit_cast<int32_t>(unit->GetTransform()->GetLocalScale().x));
        for (int32_t a = 0; unit->actions.Get() != nullptr && a < unit->actions->Count(); a++)
        {
            ActionScriptBase* action = (*unit->actions)[a];
            String* prefix = StateKey({UnitPrefix(id), pravix::Literal<"action">(), StateNumber(a)});
            state->Set(StateKey({prefix, pravix::Literal<"charge">()}), action->charge);
            state->Set(StateKey({prefix, pravix::Literal<"cooldown">()}), action->cooldown);
        }
        pravix::Array<pravix::Ref<UnitEffectBase>>* effects =
            unit->GetGameObject()->CollectComponents<UnitEffectBase>();
        state->Set(StateKey({UnitPrefix(id), pravix::Literal<"effects">()}), effects->Length());
        for (int32_t e = 0; e < effects->Length(); e++)
        {
            String* prefix = StateKey({UnitPrefix(id), pravix::Literal<"effect">(), StateNumber(e)});
            SaveFields((*effects)[e], prefix, state);
            state->Set(StateKey({prefix, pravix::Literal<"class">(), ClassFullName((*effects)[e])}), 1);
        }
        SaveUnitAI(unit->GetComponent<UnitAI>(), id, units, state);
    }
    if (pravix::List<pravix::Ref<ConditionRule>>* goals = GoalsOf(stageIndex))
        for (int32_t g = 0; g < goals->Count(); g++)
            SaveFields((*goals)[g], StateKey({RoundStateGoalKey(), StateNumber(g)}), state);
    SaveDrops(state);
    // The countdowns still running; the others have broken their targets.
    state->Set(pravix::Literal<"markers">(), 1);
    for (int32_t m = 0; m < countdownMarkers->Count(); m++)
        if (Object::IsAlive((*countdownMarkers)[m]))
            state->Set(StateKey({pravix::Literal<"marker">(), (*countdownMarkers)[m]->GetGameObject()->GetName()}), 1);

    auto* earlierGoals = pravix::NewObject<IntMap>();
    for (int32_t stage = 0; stage < stageIndex; stage++)
    {
        pravix::List<pravix::Ref<ConditionRule>>* list = GoalsOf(stage);
        for (int32_t g = 0; list != nullptr && g < list->Count(); g++)
            earlierGoals->Set(String::Concat({StateNumber(stage), pravix::Literal<":">(), StateNumber(g)}),
                              (*list)[g]->IsCompleted() ? 1 : 0);
    }
    roundState = state;
    roundReinforcements = reinforcements;
    roundMembers = members;
    roundEarlierGoals = earlierGoals;
    roundUnitLines = lines;
}

void GameStateHub::ApplyRoundState(IntMap* state)
{
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (!StandsOnBoard(unit) || unit->idText.Get() == nullptr)
            continue;
        String* id = unit->idText;
        TessalyEngine::Transform* model = unit->GetTransform();
        const TessalyEngine::Vector3 scale = model->GetLocalScale();
        model->SetLocalScale(TessalyEngine::Vector3(
            std::bit_cast<float>(ReadState(state, StateKey({UnitPrefix(id), pravix::Literal<"facing">()}),
                                           std::bit_cast<int32_t>(scale.x))),
            scale.y, scale.z));
        unit->GetInfo()->damageTaken = ReadState(state, StateKey({UnitPrefix(id), pravix::Literal<"damageTaken">()}),
                                                 unit->GetInfo()->damageTaken);
        for (int32_t a = 0; unit->actions.Get() != nullptr && a < unit->actions->Count(); a++)
        {
            ActionScriptBase* action = (*unit->actions)[a];
            String* prefix = StateKey({UnitPrefix(id), pravix::Literal<"action">(), StateNumber(a)});
            action->charge = ReadState(state, StateKey({prefix, pravix::Literal<"charge">()}), action->charge);
            action->cooldown = ReadState(state, StateKey({prefix, pravix::Literal<"cooldown">()}), action->cooldown);
        }
        RestoreEffects(unit, id, state);
        LoadUnitAI(unit->GetComponent<UnitAI>(), id, units, state);
    }
    if (pravix::List<pravix::Ref<ConditionRule>>* goals = GoalsOf(stageIndex))
        for (int32_t g = 0; g < goals->Count(); g++)
            LoadFields((*goals)[g], StateKey({RoundStateGoalKey(), StateNumber(g)}), state);
    if (ReadState(state, pravix::Literal<"markers">(), 0) == 1)
        for (int32_t m = countdownMarkers->Count() - 1; m >= 0; m--)
        {
            CountdownMarker* marker = (*countdownMarkers)[m];
            if (Object::IsAlive(marker) &&
                ReadState(state, StateKey({pravix::Literal<"marker">(), marker->GetGameObject()->GetName()}), 0) != 1)
                BreakTargetQuietly(marker);
        }
    LoadDrops(state);
    ForEachHubCount(this,
                    [&](const char* name, int32_t& value) { value = ReadState(state, pravix::Str(name), value); });
    battleTime =
        std::bit_cast<float>(ReadState(state, pravix::Literal<"battleTime">(), std::bit_cast<int32_t>(battleTime)));
    eventFlag = ReadState(state, pravix::Literal<"eventFlag">(), eventFlag ? 1 : 0) != 0;
    firstStage = ReadState(state, pravix::Literal<"firstStage">(), firstStage ? 1 : 0) != 0;
    // The battle's time counts the earlier launch's seconds too.
    startRealtime = TessalyEngine::Time::GetRealtimeSinceStartup() -
                    std::bit_cast<float>(ReadState(state, pravix::Literal<"battleSeconds">(), 0));
    // Last: whatever the restore drew, the round draws on from where the recorded one began.
    TessalyEngine::Random::State random;
    for (int32_t word = 0; word < 4; word++)
        random.words[word] =
            static_cast<uint32_t>(ReadState(state, StateKey({RoundStateRandomKey(), StateNumber(word)}), 0));
    TessalyEngine::Random::SetState(random);
}

void GameStateHub::ResumeRecordedRound()
{
    pravix::Ref<IntMap> state = pendingRoundState;
    pendingRoundState = nullptr;
    if (state.Get() != nullptr)
        ApplyRoundState(state);
    else
        TessalyEngine::Debug::WriteWarning(NoRoundStateText(), this);
    TessalyEngine::Debug::WriteInfo(
        String::Concat({ResumedRoundText(), StateNumber(roundNumber), OfStageText(), StateNumber(stageIndex + 1)}));
    LogUnits(ResumedUnitText());
}
} // namespace Game
