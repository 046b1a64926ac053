#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/CraftRecipe.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/ItemWorkshopPanel.h"
#include "managed/game/world/RecipePanel.h"
#include "managed/game/world/SlotView.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::Color;
using TessalyEngine::GameObject;

// A tab with its collider and one faded look.
GameObject* Tab(GameObject* parent, const char* name)
{
    GameObject* tab = New(name, parent);
    tab->AddComponent<TessalyEngine::BoxCollider>();
    GameObject* look = New("Look", tab);
    look->AddComponent<KiteSprite>();
    look->AddComponent<KiteTweenColor>();
    look->AddComponent<KiteButtonColor>()->target = look;
    return tab;
}

// The workshop screen with six cells, its detail panel and the items page on page D, in save slot 5 with
// five roster members. The catalogue holds the materials "Ore" and "Herb" and the items the test adds.
class ItemWorkshop : public ::testing::Test
{
protected:
    ItemWorkshop()
    {
        GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 5);
        ItemCatalog* catalog = ItemCatalog::Instance();
        catalog->items = pravix::NewObject<ItemCatalog::ItemTable>();
        ore = Prefab("Ore", 1);
        herb = Prefab("Herb", 1);
        // Materials of a later slot stay out of the list.
        ore->level = herb->level = 9;
        PlayerProfile* profile = PlayerProfile::Instance();
        profile->inventory->Clear();
        profile->roster->Clear();
        for (int32_t id = 0; id < 5; id++)
        {
            auto* member = pravix::NewObject<GameObject>(Str("Member"))->AddComponent<TeamMember>();
            member->id = id;
            member->memberName = Str(("Member " + std::to_string(id)).c_str());
            profile->roster->Add(member);
        }

        // Built inactive, so that the buttons wake knowing their targets.
        auto* root = pravix::NewObject<GameObject>(Str("Workshop"));
        root->SetActive(false);
        root->AddComponent<KitePanel>();
        view = New("Screen", root)->AddComponent<SlotView>();
        RecipePanel* detail = New("Detail", root)->AddComponent<RecipePanel>();
        view->panel = detail;
        detail->iconSprite = New("Icon", detail->GetGameObject())->AddComponent<KiteSprite>();
        detail->nameLabel = New("Name", detail->GetGameObject())->AddComponent<UILabel>();
        detail->descriptionLabel = New("Text", detail->GetGameObject())->AddComponent<UILabel>();
        detail->craftButton = New("Action", detail->GetGameObject());
        detail->progressSprite = New("Progress", detail->GetGameObject())->AddComponent<KiteSprite>();
        for (int32_t i = 0; i < ItemWorkshopPanel::kIngredientRows; i++)
        {
            GameObject* row = New("Row", detail->GetGameObject());
            New("Icon", row)->AddComponent<KiteSprite>();
            New("Count", row)->AddComponent<UILabel>();
            row->AddComponent<HoverTooltip>();
            detail->ingredientSlots->Add(row);
        }
        for (int32_t i = 0; i < 6; i++)
        {
            GameObject* cell = New("Cell", view->GetGameObject());
            cell->AddComponent<KiteSprite>();
            cell->AddComponent<KiteButtonColor>()->target = cell;
            New("Icon", cell)->AddComponent<KiteSprite>();
            New("Marker", cell);
            GameObject* owner = New("Owner", cell);
            owner->AddComponent<KiteSprite>();
            owner->AddComponent<HoverTooltip>();
            New("Label", cell)->AddComponent<UILabel>();
            New("Frame", cell)->AddComponent<KiteSprite>();
            view->slots->Add(cell);
        }
        view->pageLabel = New("Page", view->GetGameObject())->AddComponent<UILabel>();
        for (auto* page : {&view->pageA, &view->pageB, &view->pageC, &view->pageD})
            *page = New("Page", view->GetGameObject());
        panel = view->pageD->AddComponent<ItemWorkshopPanel>();
        panel->itemTab = Tab(view->pageD, "Items");
        panel->recipeTab = Tab(view->pageD, "Recipes");
        panel->workshopButton = New("Workshop", view->pageD);
        root->SetActive(true);
    }

    static GameItem* Prefab(const char* name, int32_t kind)
    {
        auto* prefab = pravix::NewObject<GameObject>(Str(name));
        prefab->SetActive(false);
        GameItem* item = prefab->AddComponent<GameItem>();
        item->kind = kind;
        item->iconName = Str(name);
        ItemCatalog::Instance()->items->Add(item->GetDisplayName(), item);
        return item;
    }

    // One owned item of a new catalogue entry, at the level.
    static GameItem* Own(const char* name, int32_t level, int32_t kind = 2)
    {
        GameItem* prefab = Prefab(name, kind);
        prefab->level = level;
        return PlayerProfile::Instance()->AddItems(prefab->GetDisplayName(), 1);
    }

    static void OwnMore(GameItem* prefab, int32_t count)
    {
        PlayerProfile::Instance()->AddItems(prefab->GetDisplayName(), count);
    }
    static int32_t Owned(GameItem* prefab)
    {
        return PlayerProfile::Instance()->CountAvailableItems(prefab->GetDisplayName(), true);
    }

    // An upgrade taking the ingredients; for every item unless derivedOnly.
    CraftRecipe* Upgrade(std::vector<std::pair<GameItem*, int32_t>> ingredients)
    {
        CraftRecipe* recipe = pravix::NewObject<GameObject>(Str("Recipe"))->AddComponent<CraftRecipe>();
        recipe->kind = CraftRecipe::kLevelUp;
        recipe->text = Str("sharper");
        for (const auto& [item, count] : ingredients)
        {
            auto* ingredient = pravix::NewObject<CraftIngredient>();
            ingredient->itemName = item->GetDisplayName();
            ingredient->count = count;
            recipe->ingredients->Add(ingredient);
        }
        view->recipes->Add(recipe);
        return recipe;
    }

    void Open() { view->SwitchTab(SlotView::TabD()); }
    bool CellShown(int32_t i) { return (*view->slots)[i]->GetActiveSelf(); }
    bool RowShown(int32_t i) { return (*view->GetLinkedList())[i]->GetActiveSelf(); }
    std::string Listed(int32_t i) { return (*panel->items)[i]->GetGameObject()->GetName()->ToUTF8(); }
    float TabAlpha(GameObject* tab)
    {
        return tab->GetTransform()
            ->Find(Str("Look"))
            ->GetGameObject()
            ->GetComponent<KiteButtonColor>()
            ->GetDefaultColor()
            .a;
    }

    GameTestWorld world;
    pravix::Ref<SlotView> view;
    pravix::Ref<ItemWorkshopPanel> panel;
    pravix::Ref<GameItem> ore;
    pravix::Ref<GameItem> herb;
};

TEST_F(ItemWorkshop, PagesWrapAroundAndOnePageHidesTheLabel)
{
    for (int32_t i = 0; i < 13; i++)
        Own(("Blade" + std::to_string(i)).c_str(), 1);
    Open();
    ASSERT_EQ(panel->mode, ItemWorkshopPanel::kItemMode) << "the items tab's owner message opens item mode";
    EXPECT_EQ(panel->GetPageCount(), 3);
    EXPECT_TRUE(view->pageLabel->GetGameObject()->GetActiveSelf());
    struct Case
    {
        int32_t from, delta, to;
    };
    for (const Case& c : {Case{2, 1, 0}, Case{0, -1, 2}, Case{1, 1, 2}, Case{0, 4, 1}})
    {
        panel->ShowItemPage(c.from);
        panel->ChangePage(c.delta);
        EXPECT_EQ(panel->page, c.to) << c.from << " + " << c.delta;
    }
    EXPECT_EQ(view->pageLabel->GetText()->ToUTF8(), "2/3");
    std::vector<bool> shown;
    panel->ShowItemPage(2);
    for (int32_t i = 0; i < 6; i++)
        shown.push_back(CellShown(i));
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, false, false})) << "13 = 2 × 6 + 1";

    panel->SelectCell(4);
    panel->ShowItemPage(0);
    EXPECT_EQ(panel->selectedItem, 4) << "another page keeps the selected cell's place";

    PlayerProfile::Instance()->inventory->Clear();
    Own("Lone", 1);
    panel->Setup(view);
    EXPECT_FALSE(view->pageLabel->GetGameObject()->GetActiveSelf());
}

TEST_F(ItemWorkshop, TheListTakesHigherLevelsFirstThenNamesAndLeavesOutLaterAndHiddenItems)
{
    Own("Cleaver", 3);
    Own("Sabre", 5);
    Own("Axe", 3);
    Own("Relic", 1, 3);
    Own("Lance", 6);
    Open();
    ASSERT_EQ(panel->items->Count(), 3);
    EXPECT_EQ(Listed(0), "Sabre");
    EXPECT_EQ(Listed(1), "Axe");
    EXPECT_EQ(Listed(2), "Cleaver");
}

TEST_F(ItemWorkshop, AnEmptyCellHidesTheWorkshopButtonOrTheActionAndEveryIngredientRow)
{
    Own("Blade", 1);
    OwnMore(ore, 5);
    Upgrade({{ore, 1}});
    Open();
    EXPECT_TRUE(panel->workshopButton->GetActiveSelf());
    panel->SelectCell(3);
    EXPECT_FALSE(panel->workshopButton->GetActiveSelf());

    panel->SelectCell(0);
    panel->OnAction();
    ASSERT_EQ(panel->mode, ItemWorkshopPanel::kRecipeMode);
    EXPECT_TRUE(view->GetLinkedObject()->GetActiveSelf()) << "the upgrade can be made";
    EXPECT_TRUE(RowShown(0));
    EXPECT_NE(view->GetDescriptionLabel()->GetText()->ToUTF8().find("sharper"), std::string::npos);
    panel->SelectCell(1);
    EXPECT_FALSE(view->GetLinkedObject()->GetActiveSelf());
    for (int32_t i = 0; i < ItemWorkshopPanel::kIngredientRows; i++)
        EXPECT_FALSE(RowShown(i)) << i;
}

// A cell the screen's other pages left empty has its collider off; filled with an item or a recipe, it
// takes taps again.
TEST_F(ItemWorkshop, AFilledCellTakesTapsThatAnotherPageSwitchedOff)
{
    Own("Blade", 1);
    Own("Axe", 1);
    OwnMore(ore, 1);
    Upgrade({{ore, 1}});
    auto* collider = (*view->slots)[1]->AddComponent<TessalyEngine::BoxCollider>();
    collider->SetEnabled(false);
    Open();
    EXPECT_TRUE(collider->GetEnabled()) << "the second item's cell";
    collider->SetEnabled(false);
    auto* recipeCollider = (*view->slots)[0]->AddComponent<TessalyEngine::BoxCollider>();
    recipeCollider->SetEnabled(false);
    panel->OnAction();
    EXPECT_TRUE(recipeCollider->GetEnabled()) << "the recipe's cell";
}

// With no item listed, the upgrades tab lists nothing and neither the workshop button nor the action
// crafts anything: an empty list has no selected item.
TEST_F(ItemWorkshop, WithoutAnItemTheUpgradesAndTheActionDoNothing)
{
    OwnMore(ore, 1);
    Upgrade({{ore, 1}});
    Open();
    ASSERT_EQ(panel->items->Count(), 0);
    panel->OnAction();
    panel->ShowRecipes();
    EXPECT_EQ(panel->recipes->Count(), 0);
    panel->OnAction();
    for (int32_t i = 0; i < 300; i++)
        world.Step();
    EXPECT_EQ(Owned(ore), 1) << "no craft took the ore";
}

// The detail's kind line names the kind of the recipe pages' last recipe; the items page has none to show.
TEST_F(ItemWorkshop, OpeningLeavesNoKindLineOfAnotherPage)
{
    Own("Blade", 1);
    view->panel->kindLabel = New("Kind", view->panel->GetGameObject())->AddComponent<UILabel>();
    view->panel->kindLabel->SetText(Str("For: any member"));
    Open();
    EXPECT_EQ(view->GetKindLabel()->GetText()->ToUTF8(), "");
}

// The detail labels take the panel's sizes in its detail units: one by default, more on a screen laid out
// in frame pixels, where the sizes read as units would clip a name to its first letters.
TEST_F(ItemWorkshop, TheDetailLabelsAreSizedInTheScreensDetailUnits)
{
    Own("Blade", 1);
    OwnMore(ore, 1);
    Upgrade({{ore, 1}});
    struct Case
    {
        int32_t scale, nameWidth, nameHeight, textWidth, textHeight;
    };
    for (const Case& c : {Case{1, 61, 6, 61, 34}, Case{5, 305, 30, 305, 170}})
    {
        panel->detailScale = c.scale;
        Open();
        panel->ShowItems();
        EXPECT_EQ(view->GetNameLabel()->GetWidth(), c.nameWidth) << c.scale;
        EXPECT_EQ(view->GetNameLabel()->GetHeight(), c.nameHeight) << c.scale;
        EXPECT_EQ(view->GetDescriptionLabel()->GetWidth(), c.textWidth) << c.scale;
        EXPECT_EQ(view->GetDescriptionLabel()->GetHeight(), c.textHeight) << c.scale;
        view->GetDescriptionLabel()->SetWidth(1);
        panel->OnAction();
        EXPECT_EQ(view->GetDescriptionLabel()->GetWidth(), c.textWidth) << "the recipe's detail, " << c.scale;
    }
}

TEST_F(ItemWorkshop, TooFewOfAnIngredientShowsRedAndNoAction)
{
    Own("Blade", 1);
    OwnMore(ore, 2);
    OwnMore(herb, 4);
    Upgrade({{herb, 1}, {ore, 3}});
    Open();
    panel->OnAction();
    auto label = [&](int32_t row) { return (*view->GetLinkedList())[row]->GetComponentInChildren<UILabel>(true); };
    EXPECT_EQ(label(0)->GetText()->ToUTF8(), "4/1");
    EXPECT_EQ(label(0)->GetColor().g, 1.0f);
    EXPECT_EQ(label(1)->GetText()->ToUTF8(), "2/3");
    EXPECT_EQ(label(1)->GetColor().r, 1.0f);
    EXPECT_EQ(label(1)->GetColor().g, 0.0f);
    EXPECT_FALSE(RowShown(2));
    EXPECT_FALSE(view->GetLinkedObject()->GetActiveSelf());
}

TEST_F(ItemWorkshop, TheTabsFadeUnevenlyAndOnlyTheItemsTabSwitchesItsCollider)
{
    Own("Blade", 1);
    Open();
    EXPECT_EQ(TabAlpha(panel->itemTab), 1.0f);
    EXPECT_EQ(TabAlpha(panel->recipeTab), 0.3f);
    EXPECT_FALSE(panel->itemTab->GetComponent<TessalyEngine::Collider>()->GetEnabled());
    panel->OnAction();
    EXPECT_EQ(TabAlpha(panel->itemTab), 0.7f);
    EXPECT_EQ(TabAlpha(panel->recipeTab), 1.0f);
    EXPECT_TRUE(panel->itemTab->GetComponent<TessalyEngine::Collider>()->GetEnabled());
    EXPECT_TRUE(panel->recipeTab->GetComponent<TessalyEngine::Collider>()->GetEnabled());

    PlayerProfile::Instance()->inventory->Clear();
    panel->Setup(view);
    EXPECT_EQ(panel->mode, ItemWorkshopPanel::kRecipeMode) << "no item: the tab stays as it was";
}

TEST_F(ItemWorkshop, ACraftFillsOverScaledTimePausesThenRaisesTheSavedLevel)
{
    GameItem* blade = Own("Blade", 1);
    OwnMore(ore, 2);
    Upgrade({{ore, 2}});
    Open();
    panel->OnAction();
    const int32_t started = world.FramesRun();
    panel->OnAction();
    EXPECT_TRUE(view->GetProgressSprite()->GetGameObject()->GetActiveSelf());
    ASSERT_TRUE(world.StepUntil([&] { return blade->level == 2; }, 400));
    const double filled = (world.FramesRun() - started) * GameTestWorld::kFrameSeconds;
    // The bar adds 0.15 × each frame's time, so float sums take a frame or two more.
    EXPECT_NEAR(filled, 1.0 / 0.15, 0.1);
    ASSERT_TRUE(world.StepUntil([&] { return panel->mode == ItemWorkshopPanel::kItemMode; }, 400));
    const double paused = (world.FramesRun() - started) * GameTestWorld::kFrameSeconds - filled;
    EXPECT_NEAR(paused, 2.0, 0.05);
    EXPECT_FALSE(view->GetProgressSprite()->GetGameObject()->GetActiveSelf());

    PlayerProfile::Instance()->LoadInventory();
    int32_t level = 0;
    auto* inventory = PlayerProfile::Instance()->inventory.Get();
    for (int32_t i = 0; i < inventory->Count(); i++)
        if ((*inventory)[i]->GetDisplayName()->Equals(blade->GetDisplayName()))
            level = (*inventory)[i]->level;
    EXPECT_EQ(level, 2);
    EXPECT_EQ(Owned(ore), 0);
}

TEST_F(ItemWorkshop, ACraftWhoseIngredientsWentWhileFillingConsumesNothing)
{
    GameItem* blade = Own("Blade", 1);
    GameItem* other = Own("Dagger", 1);
    OwnMore(ore, 2);
    Upgrade({{ore, 2}});
    Open();
    panel->OnAction();
    panel->OnAction();
    world.Step(30);
    // Another item's selection meanwhile changes nothing of the run that started.
    panel->selectedItem = 1;
    PlayerProfile::Instance()->RemoveItemsByName(ore->GetDisplayName(), 1);
    ASSERT_TRUE(world.StepUntil([&] { return panel->mode == ItemWorkshopPanel::kItemMode; }, 400));
    EXPECT_EQ(blade->level, 1);
    EXPECT_EQ(other->level, 1);
    EXPECT_EQ(Owned(ore), 1);
}
} // namespace
} // namespace Game
