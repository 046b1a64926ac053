#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Object.h"
#include "managed/engine/Transform.h"
#include "managed/game/battle/RepairScreen.h"
#include "managed/game/screens/DismantleScreen.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/CraftRecipe.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/tests/RecipePanelParts.h"
#include "managed/game/services/tests/ServicesTestWorld.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/RecipePanel.h"
#include "managed/game/world/SlotView.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

// A workshop of three slots with its recipe panel, an "Ore" part in the catalogue, repair recipes for
// levels 1 and 2 (named so that sorting puts them in level order), a dismantle recipe of six ores for
// level-1 head pieces, both pages, one roster member and an empty inventory.
class Workshop : public ServicesTest
{
protected:
    Workshop()
    {
        profile = PlayerProfile::Instance();
        profile->inventory->Clear();
        // The member whose equipped pieces take their colour.
        profile->roster->Clear();
        profile->roster->Add(pravix::NewObject<GameObject>(Str("Member"))->AddComponent<TeamMember>());
        ItemCatalog::Instance()->items = pravix::NewObject<ItemCatalog::ItemTable>();
        auto* prefab = pravix::NewObject<GameObject>(Str("Ore"));
        prefab->SetActive(false);
        ore = prefab->AddComponent<GameItem>();
        ore->kind = 1;
        ItemCatalog::Instance()->items->Add(ore->GetDisplayName(), ore);

        // Built inactive, so that the slots' buttons wake with their targets set.
        auto* holder = pravix::NewObject<GameObject>(Str("Workshop"));
        holder->SetActive(false);
        view = holder->AddComponent<SlotView>();
        view->GetGameObject()->AddComponent<KitePanel>();
        for (int32_t i = 0; i < 3; i++)
        {
            GameObject* slot = New("Slot", view->GetGameObject());
            slot->AddComponent<KiteSprite>();
            slot->AddComponent<KiteButtonColor>()->target = slot;
            slot->AddComponent<TessalyEngine::BoxCollider>();
            New("Icon", slot)->AddComponent<KiteSprite>();
            New("Frame", slot)->AddComponent<KiteSprite>();
            New("Marker", slot);
            New("Owner", slot)->AddComponent<KiteSprite>();
            view->slots->Add(slot);
        }
        view->pageLabel = New("Page", view->GetGameObject())->AddComponent<UILabel>();
        GameObject* root = New("Recipe Panel", view->GetGameObject());
        RecipePanel* panel = root->AddComponent<RecipePanel>();
        AddRecipePanelParts(panel, root, "Part", root);
        panel->progressSprite = New("Progress", root)->AddComponent<KiteSprite>();
        view->panel = panel;
        for (const char* name : {"RepairB", "RepairA"})
        {
            auto* recipe = New(name, view->GetGameObject())->AddComponent<CraftRecipe>();
            recipe->kind = CraftRecipe::kRefill;
            auto* ingredient = pravix::NewObject<CraftIngredient>();
            ingredient->itemName = ore->GetDisplayName();
            ingredient->count = name[6] == 'A' ? 1 : 2;
            recipe->ingredients->Add(ingredient);
            view->recipes->Add(recipe);
        }
        auto* parts = New("DismantleHead_1", view->GetGameObject())->AddComponent<CraftRecipe>();
        parts->kind = CraftRecipe::kDismantle;
        for (int32_t i = 0; i < 6; i++)
        {
            auto* part = pravix::NewObject<CraftIngredient>();
            part->itemName = ore->GetDisplayName();
            part->count = 1;
            parts->ingredients->Add(part);
        }
        view->recipes->Add(parts);
        screen = New("Repair", view->GetGameObject())->AddComponent<RepairScreen>();
        screen->startButton = New("Start", view->GetGameObject());
        dismantle = New("Dismantle", view->GetGameObject())->AddComponent<DismantleScreen>();
        dismantle->startButton = screen->startButton;
        holder->SetActive(true);
        world.Step();
    }

    ~Workshop() override { RecipePanel::busy = false; }

    // Kind 0 makes a head piece for any member.
    GameItem* Owned(const char* name, int32_t remaining, int32_t price = 10, int32_t level = 1, int32_t owner = -1,
                    int32_t kind = 1)
    {
        GameObject* object = pravix::NewObject<GameObject>(Str(name));
        GameItem* item = kind == 0 ? object->AddComponent<MemberItem>() : object->AddComponent<GameItem>();
        if (kind == 0)
            GameItem::AsDerived(item)->memberId = MemberItem::kAnyMember;
        item->kind = kind;
        item->remaining = remaining;
        item->price = price;
        item->level = level;
        item->ownerIndex = owner;
        item->baseStats = pravix::NewObject<StatBlock>();
        item->rolledStats = pravix::NewObject<StatBlock>();
        profile->inventory->Add(item);
        return item;
    }
    bool PartShown(int32_t i) { return (*view->panel->ingredientSlots)[i]->GetActiveSelf(); }

    pravix::Ref<PlayerProfile> profile;
    pravix::Ref<GameItem> ore;
    pravix::Ref<SlotView> view;
    pravix::Ref<RepairScreen> screen;
    pravix::Ref<DismantleScreen> dismantle;
};

using Repair = Workshop;
using Dismantle = Workshop;

TEST_F(Repair, OnlyWornDownItemsAreOfferedEquippedOnesTooInShelfOrder)
{
    Owned("Whole", 10);
    GameItem* dear = Owned("Dear", 4, 50);
    GameItem* cheap = Owned("Cheap", 9, 5, 1, 0);
    screen->Open(view);
    ASSERT_EQ(2, screen->items->Count());
    EXPECT_EQ(cheap, (*screen->items)[0].Get()) << "the equipped one is offered, the cheaper first";
    EXPECT_EQ(dear, (*screen->items)[1].Get());
    EXPECT_FALSE(view->pageLabel->GetGameObject()->GetActiveSelf()) << "one page shows no page label";
    EXPECT_EQ("RepairA", screen->SelectedRecipe()->GetGameObject()->GetName()->ToUTF8()) << "sorted by name";
}

TEST_F(Repair, PagesWrapRoundBothWays)
{
    for (const char* name : {"A", "B", "C", "D"})
        Owned(name, 1);
    screen->Open(view);
    EXPECT_EQ(2, screen->PageCount());
    EXPECT_TRUE(view->pageLabel->GetGameObject()->GetActiveSelf());
    screen->ChangePage(-1);
    EXPECT_EQ(1, screen->page);
    EXPECT_EQ("2 / 2", Text(view->pageLabel));
    EXPECT_EQ(3, screen->selectedIndex);
    screen->ChangePage(1);
    EXPECT_EQ(0, screen->page) << "past the last page is the first";
}

TEST_F(Repair, NothingToRepairOrNoRecipeForTheLevelHidesTheStartAndTheParts)
{
    screen->Open(view);
    EXPECT_FALSE(screen->startButton->GetActiveSelf());
    for (int32_t i = 0; i < RecipePanel::kSlotCount; i++)
        EXPECT_FALSE(PartShown(i)) << i;

    profile->AddItems(ore->GetDisplayName(), 5);
    Owned("Relic", 1, 10, 3);
    screen->Open(view);
    EXPECT_EQ(nullptr, screen->SelectedRecipe());
    EXPECT_FALSE(screen->startButton->GetActiveSelf());
    EXPECT_TRUE(PartShown(0)) << "the item itself";
    EXPECT_FALSE(PartShown(1));
    screen->StartRepair();
    world.Step();
    EXPECT_EQ(1, screen->items->Count()) << "nothing is repaired";
}

TEST_F(Repair, ARepairTakesItsPartsFillsTheBarAndRestoresTheItem)
{
    GameItem* worn = Owned("Worn", 2, 10, 2);
    profile->AddItems(ore->GetDisplayName(), 1);
    screen->Open(view);
    EXPECT_FALSE(screen->startButton->GetActiveSelf()) << "level 2 needs two";
    UILabel* count = (*view->panel->ingredientSlots)[1]->GetComponentInChildren<UILabel>(true);
    EXPECT_EQ("1/2", Text(count));
    EXPECT_FLOAT_EQ(0.0f, count->GetColor().g) << "short in red";

    profile->AddItems(ore->GetDisplayName(), 1);
    screen->Select(0);
    EXPECT_TRUE(screen->startButton->GetActiveSelf());
    screen->StartRepair();
    world.Step(GameTestWorld::kFramesPerSecond);
    EXPECT_EQ(2, worn->remaining) << "still filling after a second";
    EXPECT_TRUE(view->panel->progressSprite->GetGameObject()->GetActiveSelf());
    world.Step(GameTestWorld::kFramesPerSecond);
    EXPECT_EQ(worn->capacity, worn->remaining);
    EXPECT_EQ(0, profile->CountAvailableItems(ore->GetDisplayName(), false));
    EXPECT_EQ(0, screen->items->Count());
    EXPECT_FALSE(view->panel->progressSprite->GetGameObject()->GetActiveSelf());
}
TEST_F(Dismantle, APartComesOutOnlyWhenTheRollIsBelowItsChance)
{
    struct Case
    {
        float roll;
        float chance;
        bool gives;
    };
    for (const Case& c : {Case{0.999f, 1.0f, true}, Case{1.0f, 1.0f, false}, Case{0.0f, 0.0f, false},
                          Case{0.49f, 0.5f, true}, Case{0.5f, 0.5f, false}})
        EXPECT_EQ(c.gives, DismantleScreen::GivesPart(c.roll, c.chance)) << c.roll << " against " << c.chance;
}

TEST_F(Dismantle, SixPartsAreAllRolledFiveShownAndThePieceIsGone)
{
    GameItem* piece = Owned("Helm", 10, 10, 1, -1, 0);
    Owned("Worn", 10, 10, 1, 0, 0);
    for (int32_t i = 0; i < DismantleScreen::kChanceCount; i++)
        (*dismantle->chances)[i] = 1.0f;
    dismantle->Open(view);
    ASSERT_EQ(1, dismantle->items->Count()) << "a worn piece is not offered";
    EXPECT_TRUE(dismantle->startButton->GetActiveSelf());
    for (int32_t i = 0; i < RecipePanel::kSlotCount; i++)
        EXPECT_EQ(i < DismantleScreen::kShownParts, PartShown(i)) << i;

    dismantle->StartDismantle();
    world.Step();
    EXPECT_TRUE(RecipePanel::busy);
    EXPECT_FALSE(dismantle->startButton->GetActiveSelf());
    world.Step(3 * GameTestWorld::kFramesPerSecond);
    EXPECT_FALSE(RecipePanel::busy);
    EXPECT_EQ(6, profile->CountAvailableItems(ore->GetDisplayName(), true)) << "the sixth part is rolled too";
    EXPECT_FALSE(profile->inventory->Contains(piece));
    EXPECT_EQ(0, dismantle->items->Count());
    EXPECT_FALSE(dismantle->startButton->GetActiveSelf()) << "nothing left to take apart";
}

TEST_F(Dismantle, AChanceOfZeroNeverGivesThePartAndGreysItsSlot)
{
    Owned("Helm", 10, 10, 1, -1, 0);
    for (int32_t i = 0; i < DismantleScreen::kChanceCount; i++)
        (*dismantle->chances)[i] = 0.0f;
    dismantle->Open(view);
    dismantle->StartDismantle();
    world.Step(GameTestWorld::kFramesPerSecond);
    EXPECT_FLOAT_EQ(0.7f, (*view->panel->ingredientSlots)[0]->GetComponentInChildren<KiteSprite>(true)->GetColor().r);
    world.Step(2 * GameTestWorld::kFramesPerSecond);
    EXPECT_EQ(0, profile->CountAvailableItems(ore->GetDisplayName(), true));
}

TEST_F(Dismantle, PagesStopAtEitherEndAndAPieceWithoutARecipeCannotBeTakenApart)
{
    for (const char* name : {"A", "B", "C"})
        Owned(name, 10, 10, 1, -1, 0);
    Owned("Relic", 10, 99, 2, -1, 0);
    dismantle->Open(view);
    dismantle->ChangePage(-1);
    EXPECT_EQ(0, dismantle->page);
    dismantle->ChangePage(1);
    dismantle->ChangePage(1);
    EXPECT_EQ(1, dismantle->page) << "the last page stays";
    EXPECT_EQ("2 / 2", Text(view->pageLabel));
    world.Step(GameTestWorld::kFramesPerSecond);
    for (int32_t i : {1, 2})
        EXPECT_NEAR(0.2f, (*view->slots)[i]->GetComponent<KiteSprite>()->GetColor().a, 1e-4) << "empty slot " << i;
    EXPECT_EQ(nullptr, dismantle->recipe.Get()) << "no recipe of level 2";
    EXPECT_FALSE(dismantle->startButton->GetActiveSelf());
    for (int32_t i = 0; i < RecipePanel::kSlotCount; i++)
        EXPECT_FALSE(PartShown(i)) << i;
    dismantle->StartDismantle();
    world.Step();
    EXPECT_FALSE(RecipePanel::busy);
    EXPECT_EQ(4, dismantle->items->Count());

    dismantle->Select(1);
    EXPECT_FALSE(dismantle->startButton->GetActiveSelf()) << "an empty slot selects nothing";
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
// On a workshop screen of two pages, the dismantle page and the repair page: each opens on the screen as its
// tab shows it, and takes the taps the screen forwards from its slots.
TEST_F(Workshop, TheScreensTwoPagesOpenAsTheirTabsShowThemAndTakeTheSlotsTaps)
{
    GameItem* piece = Owned("Piece", 10, 10, 1, -1, 0);
    GameItem* worn = Owned("Worn", 4);
    Owned("Other", 3);
    view->pageA = dismantle->GetGameObject();
    view->pageB = screen->GetGameObject();
    view->SwitchTab(SlotView::TabA());
    ASSERT_EQ(1, dismantle->items->Count());
    EXPECT_EQ(piece, (*dismantle->items)[0].Get());
    EXPECT_EQ(view.Get(), dismantle->panel.Get());

    view->SwitchTab(SlotView::TabB());
    EXPECT_FALSE(dismantle->GetGameObject()->GetActiveSelf());
    ASSERT_EQ(2, screen->items->Count());
    EXPECT_EQ(worn, (*screen->items)[0].Get());
    view->SendIntToPage(1);
    EXPECT_EQ(1, screen->selectedIndex) << "the second slot's item";

    view->SwitchTab(SlotView::TabC());
    EXPECT_FALSE(screen->GetGameObject()->GetActiveSelf()) << "a tab of a page the screen lacks shows none";
}
} // namespace
} // namespace Game
