#include "managed/game/services/Loadout.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LoadoutItem.h"
#include "managed/game/services/PlayerProfile.h"

GAME_CLASS(Loadout, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void Loadout::SetUpLoadout()
{
    items = pravix::NewObject<ItemTable>();
    auto* inventory = PlayerProfile::Instance()->inventory.Get();
    for (int32_t i = 0; i < inventory->Count(); i++)
    {
        auto* item = pravix::As<LoadoutItem>((*inventory)[i].Get());
        if (item != nullptr && item->ownerIndex == kOwner && item->slot >= 0 && item->slot < kSlotCount &&
            !items->ContainsKey(item->slot))
            items->Set(item->slot, item);
    }
}

void Loadout::Equip(LoadoutItem* item)
{
    if (items.Get() == nullptr)
        items = pravix::NewObject<ItemTable>();
    pravix::Ref<GameItem> old;
    if (items->TryGetValue(item->slot, old) && old.Get() != item)
        old->ownerIndex = -1;
    item->ownerIndex = kOwner;
    items->Set(item->slot, item);
    PlayerProfile::Instance()->SaveInventory();
}
} // namespace Game
