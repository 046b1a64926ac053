#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/screens/duel/FighterEquipmentScreen.h"
#include "managed/game/screens/duel/tests/DuelTestSupport.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

std::string SpriteName(KiteSprite* sprite)
{
    return sprite->GetSpriteName() != nullptr ? sprite->GetSpriteName()->ToUTF8() : std::string();
}

// Six list entries, three recipe lines and the stat panel's four rows, each row under its background.
class FighterEquipmentTest : public DuelTest
{
protected:
    static constexpr int32_t kEntries = 6;

    FighterEquipmentScreen* Build()
    {
        GameObject* holder = New("Equipment", nullptr);
        holder->SetActive(false);
        auto* screen = holder->AddComponent<FighterEquipmentScreen>();
        for (int32_t s = 0; s < FighterEquipmentScreen::kSlotCount; s++)
        {
            GameObject* button = New("Slot", holder);
            screen->slotButtons->Add(button->AddComponent<KiteSprite>());
            button->AddComponent<KiteButtonColor>();
            button->AddComponent<TessalyEngine::BoxCollider>();
            button->AddComponent<HoverTooltip>();
            screen->slotIcons->Add(New("SlotIcon", button)->AddComponent<KiteSprite>());
        }
        for (int32_t i = 0; i < kEntries; i++)
        {
            for (auto* list : {screen->entryIcons.Get(), screen->upgradeIcons.Get()})
            {
                GameObject* button = New("Entry", holder);
                button->AddComponent<KiteSprite>();
                button->AddComponent<KiteButtonColor>();
                list->Add(New("Icon", button)->AddComponent<KiteSprite>());
            }
        }
        screen->slotCaption = New("Caption", holder)->AddComponent<UILabel>();
        screen->equippedMarker = New("Equipped", holder);
        screen->craftPanel = New("Craft", holder);
        screen->craftButton = New("CraftButton", screen->craftPanel)->AddComponent<KiteSprite>();
        screen->craftButton->GetGameObject()->AddComponent<TessalyEngine::BoxCollider>();
        screen->equipButton = New("Equip", holder);
        screen->itemNameLabel = New("Name", holder)->AddComponent<UILabel>();
        screen->itemTextLabel = New("Text", holder)->AddComponent<UILabel>();
        screen->itemPartIcon = New("Part", holder)->AddComponent<KiteSprite>();
        screen->itemPartIcon->GetGameObject()->AddComponent<HoverTooltip>();
        screen->selectionMarker = New("Marker", holder);
        for (int32_t i = 0; i < 3; i++)
        {
            screen->recipeIcons->Add(New("Ingredient", screen->craftPanel)->AddComponent<KiteSprite>());
            screen->recipeIcons->operator[](i)->GetGameObject()->AddComponent<HoverTooltip>();
            screen->recipeLabels->Add(New("Count", screen->craftPanel)->AddComponent<UILabel>());
        }
        screen->attackLabel = New("Attack", holder)->AddComponent<UILabel>();
        screen->defenceLabel = New("Defence", holder)->AddComponent<UILabel>();
        screen->hpLabel = New("Hp", holder)->AddComponent<UILabel>();
        for (int32_t r = 0; r < 4; r++)
        {
            GameObject* row = New("Row", holder);
            row->AddComponent<KiteSprite>();
            GameObject* icon = New("PartIcon", row);
            icon->AddComponent<HoverTooltip>();
            screen->partIcons->Add(icon->AddComponent<KiteSprite>());
        }
        return screen;
    }

    FighterEquipmentScreen* Open(FighterEquipmentScreen* screen)
    {
        screen->GetGameObject()->SetActive(true);
        world.Step(2);
        return screen;
    }

    // Worn items in every slot, so the screen fills no default equipment.
    void WearPlainItems(std::vector<FighterItem*>& prefabs)
    {
        for (int32_t s = 0; s < 5; s++)
            prefabs.push_back(NewItem(("Plain" + std::to_string(s)).c_str(), s));
    }

    void Wear(FighterItem* prefab)
    {
        fighter->Equip(pravix::As<FighterItem>(profile->AddItems(prefab->GetDisplayName(), 1)));
    }

    static bool Shown(KiteSprite* icon) { return icon->GetTransform()->GetParent()->GetGameObject()->GetActiveSelf(); }

    static RecipeEntry* Needs(FighterItem* item, const char* name, int32_t count)
    {
        auto* entry = pravix::NewObject<RecipeEntry>();
        entry->itemName = Str(name);
        entry->count = count;
        item->recipe->Add(entry);
        return entry;
    }
};

TEST_F(FighterEquipmentTest, ASlotListsFirstItemsLackedAndTheHighestOwnedWithItsUpgradeBeside)
{
    std::vector<FighterItem*> prefabs;
    WearPlainItems(prefabs);
    FighterItem* a = NewItem("CoreA", 2);
    FighterItem* b = NewItem("CoreB", 2);
    FighterItem* c = NewItem("CoreC", 2);
    a->upgrade = b;
    b->previousItem = a;
    b->upgrade = c;
    c->previousItem = b;
    c->iconName = Str("core_c");
    FighterItem* lone = NewItem("CoreLone", 2);
    for (FighterItem* item : {a, b, c, lone})
        prefabs.push_back(item);
    Catalogue({prefabs[0], prefabs[1], prefabs[2], prefabs[3], prefabs[4], a, b, c, lone});
    for (FighterItem* item : prefabs)
    {
        if (item != a && item != b && item != c && item != lone)
            Wear(item);
    }
    profile->AddItems(a->GetDisplayName(), 1);
    profile->AddItems(b->GetDisplayName(), 1);

    FighterEquipmentScreen* screen = Open(Build());
    screen->SelectSlot(2);
    ASSERT_EQ(3, screen->slotItems->Count()) << "the worn plain core, B and the lone core";
    const int32_t bAt = screen->slotItems->IndexOf(b);
    const int32_t loneAt = screen->slotItems->IndexOf(lone);
    ASSERT_GE(bAt, 0);
    ASSERT_GE(loneAt, 0);
    EXPECT_TRUE(Shown((*screen->upgradeIcons)[bAt]));
    EXPECT_EQ("core_c", SpriteName((*screen->upgradeIcons)[bAt]));
    EXPECT_FLOAT_EQ(0.6f, (*screen->upgradeIcons)[bAt]->GetColor().a);
    EXPECT_FLOAT_EQ(1.0f, (*screen->entryIcons)[bAt]->GetColor().a);
    EXPECT_FLOAT_EQ(0.6f, (*screen->entryIcons)[loneAt]->GetColor().a) << "the lone core is not owned";
    EXPECT_FALSE(Shown((*screen->upgradeIcons)[loneAt]));
    for (int32_t j = 3; j < kEntries; j++)
        EXPECT_FALSE(Shown((*screen->entryIcons)[j])) << "entry " << j;

    EXPECT_EQ(prefabs[2]->GetDisplayName()->ToUTF8(), screen->selectedItem->GetDisplayName()->ToUTF8())
        << "the worn item is detailed first";
    EXPECT_TRUE(screen->equippedMarker->GetActiveSelf());
    EXPECT_FALSE(screen->equipButton->GetActiveSelf());
    EXPECT_FALSE(screen->slotButtons->operator[](2)->GetComponent<TessalyEngine::Collider>()->GetEnabled());

    screen->ShowItemDetail(bAt);
    EXPECT_TRUE(screen->equipButton->GetActiveSelf()) << "owned and not worn";
    EXPECT_FALSE(screen->craftPanel->GetActiveSelf());

    screen->ShowItemDetail(kEntries + bAt);
    EXPECT_EQ(c, screen->selectedItem.Get());
    EXPECT_TRUE(screen->craftPanel->GetActiveSelf());
    EXPECT_FALSE(screen->equipButton->GetActiveSelf());
    auto* chosen =
        (*screen->upgradeIcons)[bAt]->GetTransform()->GetParent()->GetGameObject()->GetComponent<KiteSprite>();
    EXPECT_FLOAT_EQ(screen->selectedEntryColour.g, chosen->GetColor().g);
}

TEST_F(FighterEquipmentTest, RecipeLinesCountHeldCopiesAndGateTheCraftButton)
{
    std::vector<FighterItem*> prefabs;
    WearPlainItems(prefabs);
    FighterItem* gem = NewItem("Gem", 1);
    gem->previousItem = prefabs[1];
    FighterItem* wanted = NewItem("CrownGilded", 0);
    FighterItem* free = NewItem("CrownFree", 0);
    Needs(wanted, "Keepsake-Gem", 3);
    Needs(wanted, "Keepsake-Nowhere", 1);
    ExpectLoggedLine("ItemCatalog: no such entry: Keepsake-Nowhere");
    Catalogue({prefabs[0], prefabs[1], prefabs[2], prefabs[3], prefabs[4], gem, wanted, free});
    for (FighterItem* item : prefabs)
        Wear(item);
    profile->AddItems(gem->GetDisplayName(), 2);

    FighterEquipmentScreen* screen = Open(Build());
    ASSERT_EQ(3, screen->slotItems->Count());
    screen->ShowItemDetail(screen->slotItems->IndexOf(wanted));
    ASSERT_EQ(wanted, screen->selectedItem.Get());
    EXPECT_EQ("2 / 3", Text((*screen->recipeLabels)[0]));
    EXPECT_FLOAT_EQ(0.0f, (*screen->recipeLabels)[0]->GetColor().g) << "red";
    EXPECT_EQ("? Keepsake-Nowhere", Text((*screen->recipeLabels)[1]));
    EXPECT_FALSE((*screen->recipeIcons)[2]->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(screen->craftButton->GetComponent<TessalyEngine::Collider>()->GetEnabled());
    EXPECT_FLOAT_EQ(0.7f, screen->craftButton->GetColor().a);

    screen->ShowItemDetail(screen->slotItems->IndexOf(free));
    EXPECT_TRUE(screen->craftButton->GetComponent<TessalyEngine::Collider>()->GetEnabled()) << "no recipe";
    EXPECT_FLOAT_EQ(1.0f, screen->craftButton->GetColor().a);

    screen->CraftSelected();
    FighterItem* worn = nullptr;
    pravix::Ref<FighterItem> entry;
    ASSERT_TRUE(fighter->Equipment->TryGetValue(0, entry));
    worn = entry.Get();
    EXPECT_EQ(free->GetDisplayName()->ToUTF8(), worn->GetDisplayName()->ToUTF8());
    EXPECT_TRUE(screen->equippedMarker->GetActiveSelf()) << "the crafted item is detailed, worn";
}

// As the menu opens it, before any duel made the fighter; its equip and craft buttons reach it by message.
TEST_F(FighterEquipmentTest, OpenedBeforeAnyDuelTheScreenMakesTheFighterAndItsButtonsEquipAndCraft)
{
    std::vector<FighterItem*> plain;
    for (const char* name : {"PlainCrown", "PlainGloves", "PlainCore", "PlainBoots", "PlainCharm"})
        plain.push_back(NewItem(name, static_cast<int32_t>(plain.size())));
    FighterItem* iron = NewItem("IronGloves", 1);
    plain[1]->upgrade = iron;
    iron->previousItem = plain[1];
    Needs(iron, "Keepsake-PlainGloves", 1);
    FighterItem* trail = NewItem("TrailBoots", 3);
    Catalogue({plain[0], plain[1], plain[2], plain[3], plain[4], iron, trail});
    profile->AddItems(trail->GetDisplayName(), 1);
    profile->fighter = nullptr;

    FighterEquipmentScreen* screen = Build();
    screen->Open();
    Fighter* made = profile->fighter;
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(made));
    // Its own start builds the duel's body, which this world has no prefabs for.
    made->SetEnabled(false);
    pravix::Ref<FighterItem> worn;
    ASSERT_TRUE(made->Equipment->TryGetValue(0, worn)) << "the defaults are worn";
    EXPECT_EQ("Keepsake-PlainCrown", worn->GetDisplayName()->ToUTF8());
    Open(screen);

    auto click = [&](const char* message, int32_t argument) {
        screen->GetGameObject()->SendMessage(Str(message), pravix::BoxValue(argument), TessalyEngine::kRequireReceiver);
    };
    click("SelectSlot", 1);
    ASSERT_EQ(1, screen->slotItems->Count()) << "the worn plain gloves, the iron ones beside";
    click("ShowItemDetail", kEntries);
    ASSERT_EQ(iron, screen->selectedItem.Get());
    click("CraftSelected", 0);
    ASSERT_TRUE(made->Equipment->TryGetValue(1, worn));
    EXPECT_EQ("Keepsake-IronGloves", worn->GetDisplayName()->ToUTF8());

    click("SelectSlot", 3);
    click("ShowItemDetail", screen->slotItems->IndexOf(trail));
    ASSERT_EQ(trail, screen->selectedItem.Get());
    click("EquipSelected", 0);
    ASSERT_TRUE(made->Equipment->TryGetValue(3, worn));
    EXPECT_EQ("Keepsake-TrailBoots", worn->GetDisplayName()->ToUTF8());
}

TEST_F(FighterEquipmentTest, TheStatPanelHighlightsTheChosenSlotsRowAndNamesEmptyParts)
{
    std::vector<FighterItem*> prefabs;
    WearPlainItems(prefabs);
    FighterPart* art = NewPart("CharmArt");
    art->iconSprite = Str("charm_part");
    prefabs[4]->baseStats->attachedPrefab = art;
    Catalogue({prefabs[0], prefabs[1], prefabs[2], prefabs[3], prefabs[4]});
    // Worn as they are: the stat rows read the worn items' own stat blocks.
    for (FighterItem* item : prefabs)
        fighter->Equip(item);
    fighter->Attachments = nullptr;

    FighterEquipmentScreen* screen = Open(Build());
    EXPECT_NE(std::string::npos, Text(screen->attackLabel).rfind(": -")) << "no visuals built yet";
    EXPECT_NE(std::string::npos, Text(screen->defenceLabel).find(": 600"));
    EXPECT_NE(std::string::npos, Text(screen->hpLabel).find(": 38000"));
    EXPECT_EQ("charm_part", SpriteName((*screen->partIcons)[3]));
    EXPECT_EQ("", SpriteName((*screen->partIcons)[1]));
    EXPECT_EQ(FighterEquipmentScreen::GetSlotCaption(2)->ToUTF8(),
              (*screen->partIcons)[1]->GetComponent<HoverTooltip>()->title->ToUTF8());

    struct Case
    {
        int32_t slot;
        int32_t row;
    };
    for (const Case& c : {Case{1, -1}, Case{0, 0}, Case{4, 3}, Case{2, 1}})
    {
        screen->SelectSlot(c.slot);
        world.Step(1);
        for (int32_t r = 0; r < 4; r++)
        {
            auto* background = pravix::As<KiteWidget>((*screen->partIcons)[r]->GetParentRect());
            const bool lit = background->GetColor().b == screen->rowHighlightColour.b &&
                             background->GetColor().g == screen->rowHighlightColour.g;
            EXPECT_EQ(r == c.row, lit) << "slot " << c.slot << " row " << r;
        }
    }
    EXPECT_EQ("", FighterEquipmentScreen::GetSlotCaption(5)->ToUTF8());
    EXPECT_EQ("", FighterEquipmentScreen::GetSlotCaption(-1)->ToUTF8());
}
} // namespace
} // namespace Game
