#include "managed/game/services/ItemCatalog.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(ItemCatalog, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace itemcatalogdetail
{
using pravix::String;

void LogUnknown(String* name)
{
    TessalyEngine::Debug::WriteError(
        String::Concat(pravix::Literal<"ItemCatalog: no such entry: ">(), name != nullptr ? name : String::Empty()));
}

template <class T, class Table> pravix::List<pravix::Ref<T>>* Values(Table* table)
{
    auto* list = pravix::NewObject<pravix::List<pravix::Ref<T>>>();
    table->ForEach([&](const pravix::Ref<String>&, const pravix::Ref<T>& value) { list->Add(value); });
    return list;
}
} // namespace itemcatalogdetail
using namespace itemcatalogdetail;

ItemCatalog* ItemCatalog::Instance()
{
    if (!TessalyEngine::Object::IsAlive(s_Instance))
        s_Instance = pravix::NewObject<TessalyEngine::GameObject>(ObjectName())->AddComponent<ItemCatalog>();
    return s_Instance;
}

void ItemCatalog::ReadItems(String* folder, ItemTable* table)
{
    auto* resources = TessalyEngine::Resources::LoadAll(folder);
    for (int32_t i = 0; i < resources->Length(); i++)
    {
        auto* prefab = pravix::Cast<TessalyEngine::GameObject>(resources->Data()[i].Get());
        GameItem* item = prefab->GetComponent<GameItem>();
        String* name = item->GetDisplayName();
        if (table->ContainsKey(name))
        {
            TessalyEngine::Debug::WriteError(
                String::Concat(pravix::Literal<"ItemCatalog: two item prefabs are named ">(), name));
            return;
        }
        table->Add(name, item);
    }
}

void ItemCatalog::EnsureItems()
{
    if (items.Get() != nullptr)
        return;
    items = pravix::NewObject<ItemTable>();
    ReadItems(ItemFolder(), items);
}

void ItemCatalog::EnsureDefinitions()
{
    if (definitions.Get() != nullptr)
        return;
    definitions = pravix::NewObject<DefinitionTable>();
    auto* resources = TessalyEngine::Resources::LoadAll(DefinitionFolder());
    for (int32_t i = 0; i < resources->Length(); i++)
    {
        auto* prefab = pravix::Cast<TessalyEngine::GameObject>(resources->Data()[i].Get());
        String* name = prefab->GetName();
        if (definitions->ContainsKey(name))
        {
            TessalyEngine::Debug::WriteError(
                String::Concat(pravix::Literal<"ItemCatalog: two trait prefabs are named ">(), name));
            return;
        }
        definitions->Add(name, prefab->GetComponent<TraitDefinition>());
    }
}

GameItem* ItemCatalog::GetItem(String* name)
{
    EnsureItems();
    pravix::Ref<GameItem> item;
    if (!String::IsNullOrEmpty(name) && items->TryGetValue(name, item))
        return item;
    LogUnknown(name);
    return nullptr;
}

pravix::List<pravix::Ref<GameItem>>* ItemCatalog::GetAllItems()
{
    EnsureItems();
    return Values<GameItem>(items.Get());
}

void ItemCatalog::EnsureRecipes()
{
    if (recipes.Get() != nullptr)
        return;
    recipes = pravix::NewObject<pravix::List<pravix::Ref<CraftRecipe>>>();
    auto* resources = TessalyEngine::Resources::LoadAll(RecipeFolder());
    for (int32_t i = 0; i < resources->Length(); i++)
    {
        auto* prefab = pravix::Cast<TessalyEngine::GameObject>(resources->Data()[i].Get());
        if (CraftRecipe* recipe = prefab->GetComponent<CraftRecipe>())
            recipes->Add(recipe);
    }
}

pravix::List<pravix::Ref<CraftRecipe>>* ItemCatalog::GetRecipes()
{
    EnsureRecipes();
    auto* list = pravix::NewObject<pravix::List<pravix::Ref<CraftRecipe>>>();
    for (int32_t i = 0; i < recipes->Count(); i++)
        list->Add((*recipes)[i]);
    return list;
}

pravix::List<pravix::Ref<GameItem>>* ItemCatalog::FindItems(String* text)
{
    EnsureItems();
    auto* found = pravix::NewObject<pravix::List<pravix::Ref<GameItem>>>();
    items->ForEach(
        [&](const pravix::Ref<String>& name, const pravix::Ref<GameItem>& item)
        {
            if (name->Contains(text))
                found->Add(item);
        });
    return found;
}

pravix::List<pravix::Ref<TraitDefinition>>* ItemCatalog::GetAllDefinitions()
{
    EnsureDefinitions();
    return Values<TraitDefinition>(definitions.Get());
}

TraitDefinition* ItemCatalog::GetDefinition(String* name)
{
    EnsureDefinitions();
    pravix::Ref<TraitDefinition> definition;
    if (name != nullptr && definitions->TryGetValue(name, definition))
        return definition;
    LogUnknown(name);
    return nullptr;
}
} // namespace Game
