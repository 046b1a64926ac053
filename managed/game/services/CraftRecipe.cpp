#include "managed/game/services/CraftRecipe.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/content/PlayerProfile.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/world/GameItem.h"

GAME_CLASS(CraftIngredient, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
    c.Field("itemName", &Game::CraftIngredient::itemName);
    c.Field("count", &Game::CraftIngredient::count);
}

GAME_CLASS(CraftRecipe, TessalyEngine::PravixBehaviour)
{
    c.Field("kind", &Game::CraftRecipe::kind);
    c.Field("requiredSlot", &Game::CraftRecipe::requiredSlot);
    c.Field("productName", &Game::CraftRecipe::productName);
    c.Field("ingredients", &Game::CraftRecipe::ingredients);
    c.Field("upgradeValue", &Game::CraftRecipe::upgradeValue);
    c.Field("text", &Game::CraftRecipe::text);
    c.Field("iconName", &Game::CraftRecipe::iconName);
    c.Field("derivedOnly", &Game::CraftRecipe::derivedOnly);
}

namespace Game
{
CraftRecipe::CraftRecipe()
    : ingredients(pravix::NewObject<IngredientList>()), text(pravix::String::Empty()), iconName(pravix::String::Empty())
{
}

GameItem* CraftRecipe::GetProduct()
{
    return ItemCatalog::Instance()->GetItem(productName);
}

bool CraftRecipe::ProducesRolledItem()
{
    return kind == kCreate && GetProduct()->kind != 3;
}

bool CraftRecipe::CanCraft()
{
    IngredientList* list = GetIngredients();
    PlayerProfile* profile = PlayerProfile::Instance();
    for (int32_t i = 0; i < list->Count(); i++)
    {
        CraftIngredient* ingredient = (*list)[i];
        if (profile->CountAvailableItems(ingredient->itemName, false) < ingredient->count)
            return false;
    }
    return list->Count() > 0;
}

GameItem* CraftRecipe::Apply(GameItem* target)
{
    IngredientList* list = GetIngredients();
    PlayerProfile* profile = PlayerProfile::Instance();
    for (int32_t i = 0; i < list->Count(); i++)
        profile->RemoveItemsByName((*list)[i]->itemName, (*list)[i]->count);
    GameItem* made = nullptr;
    switch (kind)
    {
    case kLevelUp:
        target->extraStatKinds->Add(upgradeValue);
        target->ResetExtraStats();
        target->level++;
        break;
    case kRefill:
        target->remaining = target->capacity;
        break;
    case kCreate:
        made = profile->AddItems(productName, 1);
        if (made != nullptr && ProducesRolledItem())
            made->RollStats();
        break;
    default:
        break;
    }
    profile->SaveInventory();
    return made;
}
} // namespace Game
