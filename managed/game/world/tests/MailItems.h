#pragma once
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/ItemKind.h"

namespace Game
{
// The items the fixture's mails give, in the catalogue beside the content's own under the names the mails
// give them by.
inline void AddMailItems()
{
    ItemCatalog* catalog = ItemCatalog::Instance();
    catalog->GetAllItems();
    for (const char* name : {"Herb", "Blade"})
    {
        auto* prefab = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
        prefab->SetActive(false);
        GameItem* item = prefab->AddComponent<GameItem>();
        item->kind = static_cast<int32_t>(ItemKind::Material);
        catalog->items->Add(prefab->GetName(), item);
    }
}
} // namespace Game
