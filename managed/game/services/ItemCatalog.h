#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/CraftRecipe.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/LoadOrderTable.h"
#include "managed/game/services/TraitDefinition.h"

namespace Game
{
// The item prefabs of one resources folder by display name, and the trait prefabs of another by object
// name, each table read on its first use. The prefabs are not instantiated. The catalogue belongs to its
// scene: after a scene change the next Instance makes a new one.
class ItemCatalog : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ItemCatalog, TessalyEngine::PravixBehaviour)
public:
    // Listings follow the folders' order.
    using ItemTable = LoadOrderTable<pravix::Ref<GameItem>>;
    using DefinitionTable = LoadOrderTable<pravix::Ref<TraitDefinition>>;

    ItemCatalog() = default;

    static constexpr pravix::TextConstant<"ItemCatalog"> ObjectName{};
    static constexpr pravix::TextConstant<"Items"> ItemFolder{};
    static constexpr pravix::TextConstant<"Traits"> DefinitionFolder{};
    static constexpr pravix::TextConstant<"Recipes"> RecipeFolder{};

    static ItemCatalog* Instance();
    // Null, with an error naming it, for an empty name or one the table lacks.
    GameItem* GetItem(pravix::String* name);
    pravix::List<pravix::Ref<GameItem>>* GetAllItems();
    // Every item whose display name holds the text.
    pravix::List<pravix::Ref<GameItem>>* FindItems(pravix::String* text);
    pravix::List<pravix::Ref<TraitDefinition>>* GetAllDefinitions();
    TraitDefinition* GetDefinition(pravix::String* name);
    // A new list of the recipe prefabs' recipes, in the folder's order.
    pravix::List<pravix::Ref<CraftRecipe>>* GetRecipes();

    // Adds the item prefabs of the folder by display name. A name met twice ends the reading with an
    // error naming it; a resource that is no game object raises InvalidCastException. Either way the
    // items read before stay.
    static void ReadItems(pravix::String* folder, ItemTable* table);

    PRAVIX_FIELD(items, pravix::kFieldPublic, pravix::Ref<ItemTable>);
    PRAVIX_FIELD(definitions, pravix::kFieldPublic, pravix::Ref<DefinitionTable>);
    PRAVIX_FIELD(recipes, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<CraftRecipe>>>);

private:
    void EnsureItems();
    void EnsureDefinitions();
    void EnsureRecipes();

    static inline pravix::Ref<ItemCatalog> s_Instance;
};
} // namespace Game
