#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;

// The fixture's items: "Blade" (equipment of the Scout), "Herb" and "Tonic" (supplies, the Tonic's
// resource named otherwise); "Duplicates" holds an axe and two herbs; "Traits" holds "Brave". Texts in
// English.
class Catalogue : public ServicesTest
{
protected:
    Catalogue()
    {
        LoadTextTables();
        log.Clear();
    }

    static std::vector<std::string> Names(pravix::List<pravix::Ref<GameItem>>* list)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < list->Count(); i++)
            names.push_back((*list)[i]->GetDisplayName()->ToUTF8());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Catalogue, ItemsAreReadOnceAndFoundByTheirDisplayNameOnly)
{
    ExpectLoggedLine("ItemCatalog: no such entry: Tonic");
    ExpectLoggedLine("ItemCatalog: no such entry: ");
    ItemCatalog* catalog = ItemCatalog::Instance();
    GameItem* blade = catalog->GetItem(Str("Equipment-Scout-Blade"));
    ASSERT_NE(nullptr, blade);
    EXPECT_EQ(1, GameItem::AsDerived(blade)->memberId);
    ItemCatalog::ItemTable* table = catalog->items;
    EXPECT_NE(nullptr, catalog->GetItem(Str("Supply-Tonic")));
    EXPECT_EQ(table, catalog->items.Get()) << "read once";
    // The fixture's three items and the four of the starting roster's set.
    EXPECT_EQ(
        (std::vector<std::string>{"Equipment-AnyMember-Boots", "Equipment-AnyMember-Cap", "Equipment-AnyMember-Charm",
                                  "Equipment-AnyMember-Coat", "Equipment-Scout-Blade", "Supply-Herb", "Supply-Tonic"}),
        Names(catalog->FindItems(Str(""))));
    EXPECT_EQ((std::vector<std::string>{"Supply-Herb", "Supply-Tonic"}), Names(catalog->FindItems(Str("Supply"))));
    EXPECT_EQ(7, catalog->GetAllItems()->Count());
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;

    EXPECT_EQ(nullptr, catalog->GetItem(Str("Tonic"))) << "the object's name is no display name";
    EXPECT_EQ(nullptr, catalog->GetItem(Str("")));
    EXPECT_TRUE(log.Contains("ItemCatalog: no such entry: Tonic"));
}

TEST_F(Catalogue, ListingsFollowTheFoldersOrder)
{
    auto* resources = TessalyEngine::Resources::LoadAll(ItemCatalog::ItemFolder());
    std::vector<GameItem*> folder;
    for (int32_t i = 0; i < resources->Length(); i++)
        folder.push_back(pravix::Cast<TessalyEngine::GameObject>(resources->Data()[i].Get())->GetComponent<GameItem>());
    auto items = [](pravix::List<pravix::Ref<GameItem>>* list)
    {
        std::vector<GameItem*> found;
        for (int32_t i = 0; i < list->Count(); i++)
            found.push_back((*list)[i]);
        return found;
    };
    ItemCatalog* catalog = ItemCatalog::Instance();
    EXPECT_EQ(folder, items(catalog->GetAllItems()));
    EXPECT_EQ(folder, items(catalog->FindItems(Str(""))));

    // An overwritten entry keeps its place; a new one goes last.
    auto* table = pravix::NewObject<ItemCatalog::ItemTable>();
    for (const char* name : {"Supply-Tonic", "Supply-Herb", "Equipment-Scout-Blade", "Equipment-AnyMember-Cap"})
        table->Add(Str(name), nullptr);
    table->Set(Str("Supply-Herb"), folder[0]);
    table->Set(Str("Material-Axe"), nullptr);
    std::vector<std::string> order;
    table->ForEach([&](const pravix::Ref<pravix::String>& name, const pravix::Ref<GameItem>&)
                   { order.push_back(name->ToUTF8()); });
    EXPECT_EQ((std::vector<std::string>{"Supply-Tonic", "Supply-Herb", "Equipment-Scout-Blade",
                                        "Equipment-AnyMember-Cap", "Material-Axe"}),
              order);
    EXPECT_EQ(folder[0], table->Get(Str("Supply-Herb")));
}

TEST_F(Catalogue, AfterASceneChangeANewCatalogueReadsAgain)
{
    ItemCatalog* first = ItemCatalog::Instance();
    first->GetItem(Str("Supply-Herb"));
    EXPECT_EQ(first, ItemCatalog::Instance());
    world.LoadScene("Elsewhere");
    ItemCatalog* second = ItemCatalog::Instance();
    EXPECT_NE(first, second);
    EXPECT_EQ(nullptr, second->items.Get());
    EXPECT_NE(nullptr, second->GetItem(Str("Supply-Herb")));
}

TEST_F(Catalogue, ARepeatedDisplayNameEndsTheReadingNamingIt)
{
    ExpectLoggedLine("ItemCatalog: two item prefabs are named Supply-Herb");
    auto* table = pravix::NewObject<ItemCatalog::ItemTable>();
    ItemCatalog::ReadItems(Str("Duplicates"), table);
    EXPECT_EQ(1, log.Count("ItemCatalog: two item prefabs are named Supply-Herb"));
    EXPECT_EQ(2, table->Count()) << "the items before the repeat stay";
    EXPECT_TRUE(table->ContainsKey(Str("Material-Axe")));
}

TEST_F(Catalogue, DefinitionsAndActorsTakeTheirTextsOrTheirDefaults)
{
    TraitDefinition* brave = ItemCatalog::Instance()->GetDefinition(Str("Brave"));
    ASSERT_NE(nullptr, brave);
    EXPECT_EQ("Fearless\nNever flees", brave->GetFullDescription()->ToUTF8());
    EXPECT_EQ(1, ItemCatalog::Instance()->GetAllDefinitions()->Count());

    auto* knight = pravix::NewObject<TessalyEngine::GameObject>(Str("Knight"))->AddComponent<ActorDefinition>();
    auto* page = pravix::NewObject<TessalyEngine::GameObject>(Str("Page"))->AddComponent<ActorDefinition>();
    EXPECT_EQ("Knight of the Realm", knight->GetTitle()->ToUTF8());
    EXPECT_EQ("Stands firm", knight->GetDescription()->ToUTF8());
    EXPECT_EQ("Page", page->GetTitle()->ToUTF8()) << "no title text";
    EXPECT_EQ("", page->GetDescription()->ToUTF8());
    knight->defaultName = Str("name2");
    EXPECT_EQ("Robin", knight->GetDefaultName()->ToUTF8());
    knight->defaultName = Str("name4");
    EXPECT_EQ("", knight->GetDefaultName()->ToUTF8()) << "a name key without a text";
    knight->defaultName = Str("Aldo");
    EXPECT_EQ("Aldo", knight->GetDefaultName()->ToUTF8());
}

TEST_F(Catalogue, ItemTextsComeFromTheItemsMembersAndGeneralTables)
{
    GameItem* blade = ItemCatalog::Instance()->GetItem(Str("Equipment-Scout-Blade"));
    GameItem* herb = ItemCatalog::Instance()->GetItem(Str("Supply-Herb"));
    ASSERT_TRUE(blade != nullptr && herb != nullptr);
    EXPECT_EQ("Sword of Dawn", blade->GetLocalizedName()->ToUTF8());
    EXPECT_EQ("Sharp", blade->GetLocalizedDescription()->ToUTF8());
    EXPECT_EQ("Herb", herb->GetLocalizedName()->ToUTF8());
    EXPECT_EQ("", herb->GetLocalizedDescription()->ToUTF8());
    EXPECT_EQ("Scout", blade->GetMemberText()->ToUTF8());
    EXPECT_EQ("", herb->GetMemberText()->ToUTF8());
    EXPECT_EQ("Blades", GameItem::GetCategoryName(1)->ToUTF8());
    EXPECT_EQ("", GameItem::GetCategoryName(6)->ToUTF8());
}
} // namespace
} // namespace Game
