#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/CraftIngredient.h"

namespace Game
{
class GameItem;

// A workshop rule on a recipe prefab: its ingredients from the player's inventory make a new item, refill
// an item, raise an item's level, or (for a dismantle recipe) list the parts an item may give.
class CraftRecipe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(CraftRecipe, TessalyEngine::PravixBehaviour)
public:
    using IngredientList = pravix::List<pravix::Ref<CraftIngredient>>;

    enum Kind : int32_t
    {
        kCreate = 0,
        kRefill = 1,
        kLevelUp = 2,
        kDismantle = 3,
    };

    CraftRecipe();

    virtual IngredientList* GetIngredients() { return ingredients; }
    // The catalogue's item of the product name; null, logged by the catalogue, when it has none.
    GameItem* GetProduct();
    bool ProducesRolledItem();
    // Every ingredient available in its count, equipped items not counted, and at least one ingredient.
    bool CanCraft();
    // Takes the ingredients out of the inventory, acts on the target by kind and saves the inventory; the
    // new item for a create recipe, else null.
    GameItem* Apply(GameItem* target);

    PRAVIX_FIELD(kind, pravix::kFieldPublic, int32_t) = kCreate;
    // The save slot from which the recipe is offered.
    PRAVIX_FIELD(requiredSlot, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(productName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(ingredients, pravix::kFieldPublic, pravix::Ref<IngredientList>);
    PRAVIX_FIELD(upgradeValue, pravix::kFieldPublic, int32_t) = 0;
    // What an upgrade recipe tells of itself, and its icon, in the workshop's items page.
    PRAVIX_FIELD(text, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(iconName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // An upgrade only for the member items of the action slot; the others are for every other item.
    PRAVIX_FIELD(derivedOnly, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
