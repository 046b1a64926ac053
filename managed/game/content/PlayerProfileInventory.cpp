#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ProfileKeys.h"

namespace Game
{
namespace playerprofileinventorydetail
{
using pravix::String;
using ItemList = pravix::List<pravix::Ref<GameItem>>;

// Takes the item out of every member's equipment table that holds it.
void FreeSlots(pravix::List<pravix::Ref<TeamMember>>* roster, GameItem* item)
{
    for (int32_t m = 0; m < roster->Count(); m++)
    {
        auto* equipment = (*roster)[m]->equipment.Get();
        if (equipment == nullptr)
            continue;
        std::vector<int32_t> slots;
        equipment->ForEach(
            [&](int32_t slot, const pravix::Ref<GameItem>& worn)
            {
                if (worn.Get() == item)
                    slots.push_back(slot);
            });
        for (int32_t slot : slots)
            equipment->Remove(slot);
    }
}
} // namespace playerprofileinventorydetail
using namespace playerprofileinventorydetail;

void PlayerProfile::LoadInventory()
{
    if (inventory.Get() != nullptr)
    {
        for (int32_t i = 0; i < inventory->Count(); i++)
        {
            GameItem* item = (*inventory)[i];
            if (TessalyEngine::Object::IsAlive(item))
                TessalyEngine::Object::Destroy(item->GetGameObject());
        }
    }
    itemCounts = pravix::NewObject<pravix::Dictionary<pravix::Ref<String>, int32_t>>();
    inventory = pravix::NewObject<ItemList>();
    auto* parts = GameDataStore::Instance()->GetString(ProfileKeys::InventoryKey())->Split(u'|');
    for (int32_t i = 0; i < parts->Length(); i++)
    {
        String* part = (*parts)[i];
        if (String::IsNullOrEmpty(part))
            continue;
        GameItem* item = GameItem::FromSaveText(part);
        if (!TessalyEngine::Object::IsAlive(item))
            continue;
        inventory->Add(item);
        AdjustItemCount(item->GetDisplayName(), 1);
    }
}

void PlayerProfile::SaveInventory()
{
    auto* text = pravix::NewObject<pravix::StringBuilder>();
    for (int32_t i = 0; i < inventory->Count(); i++)
        text->Append((*inventory)[i]->ToSaveText())->Append(u'|');
    GameDataStore::Instance()->SetString(ProfileKeys::InventoryKey(), text->ToString());
}

GameItem* PlayerProfile::AddItems(String* displayName, int32_t count)
{
    GameItem* prefab = ItemCatalog::Instance()->GetItem(displayName);
    if (prefab == nullptr)
        return nullptr;
    GameItem* last = nullptr;
    for (int32_t i = 0; i < count; i++)
    {
        TessalyEngine::GameObject* original = prefab->GetGameObject();
        auto* copy = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(original));
        copy->GetTransform()->SetParent(GetTransform());
        copy->SetName(original->GetName());
        last = copy->GetComponent<GameItem>();
        last->remaining = last->capacity;
        last->ownerIndex = -1;
        inventory->Add(last);
        AdjustItemCount(last->GetDisplayName(), 1);
    }
    SaveInventory();
    return last;
}

void PlayerProfile::RemoveItem(GameItem* item)
{
    const int32_t index = inventory->IndexOf(item);
    if (index >= 0)
    {
        inventory->RemoveAt(index);
        AdjustItemCount(item->GetDisplayName(), -1);
    }
    TessalyEngine::Object::Destroy(item->GetGameObject());
    SaveInventory();
}

void PlayerProfile::RemoveItemsByName(String* displayName, int32_t count)
{
    auto* matches = pravix::NewObject<ItemList>();
    for (int32_t i = 0; i < inventory->Count(); i++)
    {
        if ((*inventory)[i]->GetDisplayName()->Equals(displayName))
            matches->Add((*inventory)[i]);
    }
    for (int32_t i = 0; i < count && i < matches->Count(); i++)
    {
        GameItem* item = (*matches)[i];
        inventory->RemoveAt(inventory->IndexOf(item));
        AdjustItemCount(displayName, -1);
        FreeSlots(roster, item);
        TessalyEngine::Object::Destroy(item->GetGameObject());
    }
}

GameItem* PlayerProfile::FindItemByName(String* displayName)
{
    for (int32_t i = 0; i < inventory->Count(); i++)
    {
        if ((*inventory)[i]->GetDisplayName()->Equals(displayName))
            return (*inventory)[i];
    }
    return nullptr;
}

bool PlayerProfile::HasCountEntry(String* displayName)
{
    return itemCounts->ContainsKey(displayName);
}

int32_t PlayerProfile::CountAvailableItems(String* displayName, bool includeEquipped)
{
    int32_t count = 0;
    itemCounts->TryGetValue(displayName, count);
    if (includeEquipped)
        return count;
    for (int32_t m = 0; m < roster->Count(); m++)
    {
        auto* equipment = (*roster)[m]->equipment.Get();
        if (equipment == nullptr)
            continue;
        equipment->ForEach(
            [&](int32_t, const pravix::Ref<GameItem>& worn)
            {
                if (TessalyEngine::Object::IsAlive(worn) && worn->GetDisplayName()->Equals(displayName))
                    count--;
            });
    }
    return count;
}

void PlayerProfile::AdjustItemCount(String* displayName, int32_t delta)
{
    int32_t count = 0;
    if (itemCounts->TryGetValue(displayName, count))
    {
        count += delta;
        if (delta < 0 && count < 0)
            itemCounts->Remove(displayName);
        else
            itemCounts->Set(displayName, count);
    }
    else if (delta > 0)
        itemCounts->Add(displayName, delta);
}

void PlayerProfile::AddIntMapEntry(String* name, int32_t value)
{
    if (intMap->ContainsKey(name))
        pravix::Throw(pravix::NewObject<pravix::ArgumentException>(
            String::Concat(pravix::Literal<"the profile's counts hold ">(), name)));
    intMap->Add(name, value);
    GameDataStore::Instance()->SetIntMap(ProfileKeys::IntMapKey(), intMap);
}
} // namespace Game
