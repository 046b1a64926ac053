#include "managed/game/services/CraftRecipe.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/PlayerProfile.h"

GAME_CLASS(CraftRecipe, TessalyEngine::PravixBehaviour) {}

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
