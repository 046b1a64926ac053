#include "managed/game/state/GameContentLists.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Random.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(GameContentLists, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using NameList = pravix::List<pravix::Ref<String>>;

namespace
{
String* ListKey(String* prefix, int32_t index)
{
    return String::Concat(prefix, pravix::Int32::ToString(index));
}

// A table that is not loaded answers every key with "", never with the missing-text marker that ends a
// list: a key no list holds tells the two apart.
bool ListTableLoaded(String* table)
{
    if (!String::IsNullOrEmpty(LanguageManager::Get(ListKey(GameContentLists::UnitKeyPrefix(), -1), table)))
        return true;
    TessalyEngine::Debug::WriteError(String::Concat(GameContentLists::UnloadedTableText(), table));
    return false;
}

void SwapNames(NameList* names, int32_t a, int32_t b)
{
    pravix::Ref<String> first = (*names)[a];
    (*names)[a] = (*names)[b];
    (*names)[b] = first;
}
} // namespace

GameContentLists::GameContentLists()
    : secondNames(pravix::NewObject<NameList>()), unitNames(pravix::NewObject<NameList>()),
      flaggedIndices(pravix::NewObject<pravix::List<int32_t>>()),
      markedUnits(pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>())
{
}

GameContentLists* GameContentLists::Instance()
{
    if (!TessalyEngine::Object::IsAlive(instance))
    {
        TessalyEngine::GameObject* found = TessalyEngine::GameObject::Find(ObjectName());
        GameContentLists* lists = found != nullptr ? found->GetComponent<GameContentLists>() : nullptr;
        if (lists == nullptr)
            lists = pravix::NewObject<TessalyEngine::GameObject>(ObjectName())->AddComponent<GameContentLists>();
        instance = lists;
        lists->ReadLists();
    }
    return instance;
}

void GameContentLists::Start()
{
    instance = this;
}

void GameContentLists::ReadLists()
{
    String* table = UnitTable();
    LanguageManager::SetLanguageByName(IdentifierLanguage());
    if (ListTableLoaded(table))
    {
        for (int32_t i = 0;; i++)
        {
            String* name = LanguageManager::Get(ListKey(UnitKeyPrefix(), i), table);
            if (name->Contains(LanguageManager::MissingTextTag()))
                break;
            LanguageManager::SetLanguageByName(FlagLanguage());
            if (!IsFlagOff(LanguageManager::Get(ListKey(UnitKeyPrefix(), i), table)))
                flaggedIndices->Add(i);
            LanguageManager::SetLanguageByName(IdentifierLanguage());
            unitNames->Add(name);
        }
        for (int32_t j = 0;; j++)
        {
            String* name = LanguageManager::Get(ListKey(SecondKeyPrefix(), j), table);
            if (name->Contains(LanguageManager::MissingTextTag()))
                break;
            secondNames->Add(name);
        }
        const int32_t mode = GameDataStore::Instance()->GetInt(SwapModeKey());
        if (mode == 1 && secondNames->Count() > 17)
            SwapNames(secondNames, 14, 17);
        else if (mode == 2 && secondNames->Count() > 16)
            SwapNames(secondNames, 14, 16);
    }
    LanguageManager::SetLanguage(LanguageSettings::GetSavedLanguage());
}

GridUnit* GameContentLists::GetLastSpawned()
{
    return (*markedUnits)[markedUnits->Count() - 1];
}

template <class Matches> GridUnit* GameContentLists::PickSpawnedWhere(Matches matches)
{
    auto* found = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    for (int32_t i = 0; i < markedUnits->Count(); i++)
    {
        GridUnit* unit = (*markedUnits)[i];
        if (TessalyEngine::Object::IsAlive(unit) && matches(unit))
            found->Add(unit);
    }
    if (found->Count() == 0)
        return nullptr;
    return (*found)[TessalyEngine::Random::Range(0, found->Count())];
}

GridUnit* GameContentLists::PickSpawnedByKind(int32_t kind)
{
    return PickSpawnedWhere([kind](GridUnit* unit) { return unit->contentIndex == kind; });
}

GridUnit* GameContentLists::PickSpawnedByName(String* name)
{
    return PickSpawnedWhere([name](GridUnit* unit) { return *unit->GetGameObject()->GetName() == *name; });
}

GridUnit* GameContentLists::PickSpawned(GridUnit* wanted)
{
    return PickSpawnedWhere([wanted](GridUnit* unit) { return unit == wanted; });
}

bool GameContentLists::IsFlagOff(String* text)
{
    return *text->ToLowerInvariant() == *OffText();
}
} // namespace Game
