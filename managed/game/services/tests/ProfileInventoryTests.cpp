#include <gtest/gtest.h>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ProfileKeys.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;

// The profile's items from the fixture's catalogue: "Supply-Herb" and "Equipment-Scout-Blade".
class Inventory : public ServicesTest
{
protected:
    Inventory()
    {
        LanguageSettings::preloaded = false;
        LanguageManager::Initialize(10);
        profile = PlayerProfile::Instance();
    }

    std::string Stored() { return GameDataStore::Instance()->GetString(ProfileKeys::InventoryKey())->ToUTF8(); }

    TeamMember* Wearer(int32_t id)
    {
        auto* member = pravix::NewObject<TessalyEngine::GameObject>(Str("member"))->AddComponent<TeamMember>();
        member->id = id;
        member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
        profile->roster->Add(member);
        return member;
    }

    pravix::Ref<PlayerProfile> profile;
};

TEST_F(Inventory, AddedItemsAreCountedAndSavedEachFollowedByABar)
{
    GameItem* last = profile->AddItems(Str("Supply-Herb"), 3);
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(-1, last->ownerIndex);
    EXPECT_EQ(profile->GetTransform(), last->GetTransform()->GetParent());
    EXPECT_EQ(3, profile->CountAvailableItems(Str("Supply-Herb"), false));
    const std::string herb = "Supply-Herb+remaining:10+owner:-1+level:1|";
    EXPECT_EQ(herb + herb + herb, Stored());

    TessalyEngine::Object::DestroyImmediate(profile->GetGameObject());
    EXPECT_EQ(3, PlayerProfile::Instance()->CountAvailableItems(Str("Supply-Herb"), true)) << "a fresh load";
}

TEST_F(Inventory, NoneAddedStillStoresTheTextAndAnUnknownNameChangesNothing)
{
    ExpectLoggedLine("ItemCatalog: no such entry: Supply-Nothing");
    EXPECT_EQ(nullptr, profile->AddItems(Str("Supply-Herb"), 0));
    EXPECT_TRUE(GameDataStore::Instance()->HasKey(ProfileKeys::InventoryKey()));
    EXPECT_EQ("", Stored());
    EXPECT_FALSE(profile->HasCountEntry(Str("Supply-Herb")));
    GameDataStore::Instance()->DeleteKey(ProfileKeys::InventoryKey());
    EXPECT_EQ(nullptr, profile->AddItems(Str("Supply-Nothing"), 2));
    EXPECT_FALSE(GameDataStore::Instance()->HasKey(ProfileKeys::InventoryKey()));
}

TEST_F(Inventory, RemovedOneByOneTheCountStaysAtZeroUntilAReload)
{
    profile->AddItems(Str("Supply-Herb"), 2);
    for (int32_t i = 0; i < 2; i++)
        profile->RemoveItem(profile->FindItemByName(Str("Supply-Herb")));
    EXPECT_TRUE(profile->HasCountEntry(Str("Supply-Herb")));
    EXPECT_EQ(0, profile->CountAvailableItems(Str("Supply-Herb"), true));
    EXPECT_EQ(nullptr, profile->FindItemByName(Str("Supply-Herb")));
    profile->LoadInventory();
    EXPECT_FALSE(profile->HasCountEntry(Str("Supply-Herb")));
}

TEST_F(Inventory, RemovingAnItemNotHeldLeavesTheCount)
{
    profile->AddItems(Str("Supply-Herb"), 1);
    auto* stranger = pravix::NewObject<TessalyEngine::GameObject>(Str("Herb"))->AddComponent<GameItem>();
    stranger->kind = 2;
    profile->RemoveItem(stranger);
    EXPECT_EQ(1, profile->CountAvailableItems(Str("Supply-Herb"), true));
    world.Step();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(stranger)) << "destroyed all the same";
}

TEST_F(Inventory, RemovingByNameTakesTheMatchesOutOfTheirSlotsAndDestroysThem)
{
    profile->AddItems(Str("Equipment-Scout-Blade"), 2);
    profile->AddItems(Str("Supply-Herb"), 1);
    TeamMember* member = Wearer(1);
    GameItem* worn = profile->FindItemByName(Str("Equipment-Scout-Blade"));
    member->equipment->Set(0, worn);
    EXPECT_EQ(1, profile->CountAvailableItems(Str("Equipment-Scout-Blade"), false));
    EXPECT_EQ(2, profile->CountAvailableItems(Str("Equipment-Scout-Blade"), true));

    profile->RemoveItemsByName(Str("Equipment-Scout-Blade"), 5);
    EXPECT_EQ(nullptr, profile->FindItemByName(Str("Equipment-Scout-Blade")));
    EXPECT_EQ(1, profile->inventory->Count());
    EXPECT_EQ(0, member->equipment->Count()) << "the worn one left its slot";
    EXPECT_EQ(0, profile->CountAvailableItems(Str("Equipment-Scout-Blade"), false));
    world.Step();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(worn));
}

TEST_F(Inventory, AStoredTextReloadsItsItemsAndSkipsUnknownOnes)
{
    ExpectLoggedLine("ItemCatalog: no such entry: Supply-Nothing");
    GameDataStore::Instance()->SetString(ProfileKeys::InventoryKey(),
                                         Str("Supply-Nothing+level:1|Supply-Herb+remaining:4+owner:-1+level:2||"));
    profile->LoadInventory();
    ASSERT_EQ(1, profile->inventory->Count());
    EXPECT_EQ(4, (*profile->inventory)[0]->remaining);
    EXPECT_EQ(1, profile->CountAvailableItems(Str("Supply-Herb"), true));

    GameDataStore::Instance()->SetString(ProfileKeys::InventoryKey(), Str("Supply-Nothing"));
    profile->LoadInventory();
    EXPECT_EQ(0, profile->inventory->Count());
}

TEST_F(Inventory, NamedCountsAreStoredWholeAndRefuseARepeat)
{
    profile->AddIntMapEntry(Str("wins"), 3);
    EXPECT_EQ(3, GameDataStore::Instance()->GetIntMap(ProfileKeys::IntMapKey())->Get(Str("wins")));
    EXPECT_THROW(profile->AddIntMapEntry(Str("wins"), 4), pravix::ArgumentException*);
    EXPECT_EQ(3, profile->intMap->Get(Str("wins")));
}
} // namespace
} // namespace Game
