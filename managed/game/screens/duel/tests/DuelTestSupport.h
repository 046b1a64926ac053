#pragma once
#include <cstdint>
#include <initializer_list>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/Fighter.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/tests/EnglishTextTables.h"

namespace Game
{
// A game test world with the English duel texts and a fighter on the player profile.
class DuelTest : public ::testing::Test
{
protected:
    GameTestWorld world;
    PlayerProfile* profile = nullptr;
    Fighter* fighter = nullptr;

    DuelTest()
    {
        LoadEnglishTextTables();
        profile = PlayerProfile::Instance();
        auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Fighter"));
        holder->GetTransform()->SetParent(profile->GetTransform());
        fighter = holder->AddComponent<Fighter>();
        // Its set-up reads the catalogue's default items and body prefabs, which each test gives itself.
        fighter->SetEnabled(false);
        profile->fighter = fighter;
    }

    static FighterItem* NewItem(const char* name, int32_t slot, int32_t ownerIndex = -1)
    {
        auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
        FighterItem* item = holder->AddComponent<FighterItem>();
        item->typeValue = slot;
        item->ownerIndex = ownerIndex;
        return item;
    }

    // A prefab with a part component, as an item's visual or a part button's part.
    static FighterPart* NewPart(const char* name)
    {
        return pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name))->AddComponent<FighterPart>();
    }

    // The catalogue holds the prefabs and nothing it would read from its folder.
    static void Catalogue(std::initializer_list<FighterItem*> prefabs)
    {
        ItemCatalog* catalog = ItemCatalog::Instance();
        catalog->items = pravix::NewObject<ItemCatalog::ItemTable>();
        for (FighterItem* prefab : prefabs)
            catalog->items->Add(prefab->GetDisplayName(), prefab);
    }
};
} // namespace Game
