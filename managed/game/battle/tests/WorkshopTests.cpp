#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/game/battle/RecipeListPage.h"
#include "managed/game/battle/tests/InterfaceCamera.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/ItemPack.h"
#include "managed/game/screens/PackShopPage.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/CraftRecipe.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/tests/RecipePanelParts.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/RecipePanel.h"
#include "managed/game/world/SlotView.h"

namespace Game
{
// A workshop page that notes the messages the screen sends it.
class WorkshopPageProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(WorkshopPageProbe, TessalyEngine::PravixBehaviour)
public:
    WorkshopPageProbe() = default;

    PRAVIX_MESSAGE(void, SetOwner, pravix::Object*) { Note("owner"); }
    PRAVIX_MESSAGE(void, SetFilter, pravix::String* name) { Note("filter " + name->ToUTF8()); }
    PRAVIX_MESSAGE(void, Craft) { Note("tab"); }
    PRAVIX_MESSAGE(void, SelectSlot, int32_t slot) { Note("slot " + std::to_string(slot)); }
    PRAVIX_MESSAGE(void, ChangePage, int32_t delta) { Note("page " + std::to_string(delta)); }

    void Note(const std::string& what) { Received().push_back(GetGameObject()->GetName()->ToUTF8() + " " + what); }
    static std::vector<std::string>& Received()
    {
        static std::vector<std::string> received;
        return received;
    }
};
} // namespace Game

GAME_CLASS(WorkshopPageProbe, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::Color;
using TessalyEngine::GameObject;

std::vector<float> Rgba(Color colour)
{
    return {colour.r, colour.g, colour.b, colour.a};
}

// The catalogue holds the materials "Material-Ore" and "Material-Herb" and the blueprint
// "Blueprint-Plan" of category 2; the player owns what each test gives.
class Workshop : public ::testing::Test
{
protected:
    Workshop()
    {
        MakeInterfaceCamera();
        RecipePanel::busy = false;
        ItemCatalog* catalog = ItemCatalog::Instance();
        catalog->items = pravix::NewObject<ItemCatalog::ItemTable>();
        AddPrefab("Ore", 1, 0);
        AddPrefab("Herb", 1, 0);
        AddPrefab("Plan", 3, 2);
        panel = MakePanel();
    }
    ~Workshop() override { RecipePanel::busy = false; }

    static void AddPrefab(const char* name, int32_t kind, int32_t category)
    {
        auto* prefab = pravix::NewObject<GameObject>(Str(name));
        prefab->SetActive(false);
        GameItem* item = prefab->AddComponent<GameItem>();
        item->kind = kind;
        item->category = category;
        item->iconName = Str(name);
        ItemCatalog::Instance()->items->Add(item->GetDisplayName(), item);
    }

    static RecipePanel* MakePanel()
    {
        auto* root = pravix::NewObject<GameObject>(Str("Recipe Panel"));
        // Widgets outside a panel would move under one of their own.
        root->AddComponent<KitePanel>();
        RecipePanel* made = root->AddComponent<RecipePanel>();
        made->ingredientArea = New("Ingredients", root);
        AddRecipePanelParts(made, made->ingredientArea, "Slot", root);
        made->kindLabel = New("Kind", root)->AddComponent<UILabel>();
        made->craftButton = New("Craft", root);
        made->craftButton->AddComponent<MessageButton>();
        made->progressSprite = New("Progress", root)->AddComponent<KiteSprite>();
        made->extraObjectA = New("ExtraA", root);
        made->extraObjectB = New("ExtraB", root);
        return made;
    }

    static CraftRecipe* Recipe(std::vector<std::pair<const char*, int32_t>> ingredients)
    {
        CraftRecipe* recipe = pravix::NewObject<GameObject>(Str("Recipe"))->AddComponent<CraftRecipe>();
        recipe->productName = Str("Blueprint-Plan");
        for (const auto& [name, count] : ingredients)
        {
            auto* ingredient = pravix::NewObject<CraftIngredient>();
            ingredient->itemName = Str(name);
            ingredient->count = count;
            recipe->ingredients->Add(ingredient);
        }
        return recipe;
    }

    static int32_t Owned(const char* name) { return PlayerProfile::Instance()->CountAvailableItems(Str(name), true); }
    bool SlotShown(int32_t i) { return (*panel->ingredientSlots)[i]->GetActiveSelf(); }
    UILabel* SlotLabel(int32_t i) { return (*panel->ingredientSlots)[i]->GetComponentInChildren<UILabel>(true); }

    GameTestWorld world;
    LogCapture log;
    pravix::Ref<RecipePanel> panel;
};

TEST_F(Workshop, ThePanelOffersTheCraftButtonOnlyWhenEveryKnownIngredientIsThere)
{
    PlayerProfile::Instance()->AddItems(Str("Material-Ore"), 2);
    PlayerProfile::Instance()->AddItems(Str("Material-Herb"), 1);
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, int32_t>> ingredients;
        std::vector<bool> shown;
        bool button;
    };
    const Case cases[] = {
        {"no ingredients", {}, {}, false},
        {"exactly enough", {{"Material-Ore", 2}}, {true, false, false, false, false, false}, true},
        {"one short", {{"Material-Ore", 2}, {"Material-Herb", 2}}, {true, true, false, false, false, false}, false},
        {"an unknown key",
         {{"Material-Mist", 5}, {"Material-Herb", 1}},
         {false, true, false, false, false, false},
         true},
        {"seven, the seventh lacking",
         {{"Material-Ore", 1},
          {"Material-Ore", 1},
          {"Material-Ore", 1},
          {"Material-Ore", 1},
          {"Material-Ore", 1},
          {"Material-Herb", 1},
          {"Material-Herb", 9}},
         {true, true, true, true, true, true},
         true},
    };
    for (const Case& c : cases)
    {
        panel->ingredientArea->SetActive(true);
        panel->craftButton->SetActive(true);
        panel->Show(Recipe(c.ingredients));
        EXPECT_EQ(!c.ingredients.empty(), panel->ingredientArea->GetActiveSelf()) << c.name;
        EXPECT_EQ(c.button, panel->craftButton->GetActiveSelf()) << c.name;
        for (size_t i = 0; i < c.shown.size(); i++)
            EXPECT_EQ(c.shown[i], SlotShown(static_cast<int32_t>(i))) << c.name << " slot " << i;
    }
    EXPECT_EQ(0.0f, panel->GetTransform()->GetLocalPosition().x);
    EXPECT_EQ("Workshop", Utf8(panel->craftButton->GetComponent<MessageButton>()->targetName));

    panel->Show(Recipe({{"Material-Ore", 2}, {"Material-Herb", 2}}));
    EXPECT_EQ("2/2", Utf8(SlotLabel(0)->GetText()));
    EXPECT_EQ(Rgba(Color(0, 0, 0, 1)), Rgba(SlotLabel(0)->GetColor()));
    EXPECT_EQ("1/2", Utf8(SlotLabel(1)->GetText()));
    EXPECT_EQ(Rgba(Color(1, 0, 0, 1)), Rgba(SlotLabel(1)->GetColor()));

    panel->Hide();
    EXPECT_FALSE(panel->extraObjectA->GetActiveSelf());
    EXPECT_EQ(57.0f, panel->GetTransform()->GetLocalPosition().x);
    EXPECT_EQ("WorkshopHidden", Utf8(panel->craftButton->GetComponent<MessageButton>()->targetName));
}

TEST_F(Workshop, CraftingFillsTheBarFromEmptyThenReportsTheCategory)
{
    // A new game gives the default roster's starting items.
    ItemCatalog::ReadItems(ItemCatalog::ItemFolder(), ItemCatalog::Instance()->items);
    GameDataStore::Instance()->NewGame();
    AchievementReporter::Instance();
    world.Step(5);
    PlayerProfile::Instance()->AddItems(Str("Material-Ore"), 3);
    panel->Show(Recipe({{"Material-Ore", 2}}));
    panel->progressSprite->SetFillAmount(1);
    const int32_t started = world.FramesRun();
    panel->Craft();
    EXPECT_TRUE(RecipePanel::busy);
    EXPECT_FALSE(panel->craftButton->GetActiveSelf());
    EXPECT_EQ(1, Owned("Material-Ore")) << "the ingredients go at once";
    EXPECT_EQ(1, Owned("Blueprint-Plan"));
    ASSERT_NE(nullptr, panel->craftedItem.Get());

    // Each frame adds 1.2 × the frame's time, the run's first step at once.
    const float step = static_cast<float>(GameTestWorld::kFrameSeconds) * RecipePanel::kFillPerSecond;
    EXPECT_LE(panel->progressSprite->GetFillAmount(), step + 1e-6f) << "a full bar starts again from 0";
    world.Step(2);
    const float before = panel->progressSprite->GetFillAmount();
    world.Step(10);
    EXPECT_NEAR(10 * step, panel->progressSprite->GetFillAmount() - before, 1e-4f);
    log.Clear();
    ASSERT_TRUE(world.StepUntil([] { return !RecipePanel::busy; }, 60));
    EXPECT_NEAR(std::ceil(1 / step) - 1, world.FramesRun() - started, 1) << "about 0.83 s";
    EXPECT_FALSE(panel->progressSprite->GetGameObject()->GetActiveSelf());
    world.Step(3);
    AchievementReporter::LogAchievements();
    world.Step(3);
    EXPECT_TRUE(log.Contains("[tessaly.achievement02, 100, completed]"));
    EXPECT_FALSE(log.Contains("[tessaly.achievement01, 100, completed]"));
}

TEST_F(Workshop, AStalePressCraftsNothingAndAStoppedRunLeavesTheWorkshopIdle)
{
    PlayerProfile::Instance()->AddItems(Str("Material-Ore"), 2);
    panel->Show(Recipe({{"Material-Ore", 2}}));
    panel->Craft();
    panel->Craft();
    EXPECT_EQ(1, Owned("Blueprint-Plan")) << "the second press finds the ingredients gone";
    EXPECT_EQ(0, Owned("Material-Ore"));

    panel->GetGameObject()->SetActive(false);
    world.Step();
    EXPECT_FALSE(RecipePanel::busy) << "the stopped run cleared the flag";

    CraftRecipe* refill = Recipe({});
    refill->kind = CraftRecipe::kRefill;
    panel->GetGameObject()->SetActive(true);
    PlayerProfile::Instance()->AddItems(Str("Material-Herb"), 1);
    refill->ingredients->Add(pravix::NewObject<CraftIngredient>());
    (*refill->ingredients)[0]->itemName = Str("Material-Herb");
    (*refill->ingredients)[0]->count = 1;
    GameItem* worn = PlayerProfile::Instance()->AddItems(Str("Material-Ore"), 1);
    worn->remaining = 3;
    EXPECT_EQ(nullptr, refill->Apply(worn));
    EXPECT_EQ(worn->capacity, worn->remaining);
    EXPECT_EQ(0, Owned("Material-Herb"));
}

// The screen with four probe pages, three slots and the recipe panel, in a registered panel.
class WorkshopScreen : public Workshop
{
protected:
    WorkshopScreen()
    {
        WorkshopPageProbe::Received().clear();
        auto* root = pravix::NewObject<GameObject>(PanelRegistry::RootName());
        GameObject* shown = New("Workshop", root);
        shown->AddComponent<KitePanel>();
        shown->SetActive(false);
        auto* holder = pravix::NewObject<GameObject>(Str("Registry"));
        holder->SetActive(false);
        holder->AddComponent<PanelRegistry>()->initiallyVisible =
            pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
        holder->SetActive(true);

        view = New("Screen", shown)->AddComponent<SlotView>();
        view->panel = panel;
        view->resultPopup = New("Result", view->GetGameObject());
        int32_t n = 0;
        for (auto* page : {&view->pageA, &view->pageB, &view->pageC, &view->pageD})
        {
            const char names[][2] = {"A", "B", "C", "D"};
            *page = New(names[n++], view->GetGameObject());
            (*page)->AddComponent<WorkshopPageProbe>();
        }
        for (int32_t i = 0; i < 3; i++)
        {
            GameObject* slot = New("Slot", view->GetGameObject());
            slot->AddComponent<KiteSprite>();
            slot->AddComponent<KiteButtonColor>()->target = slot;
            slot->AddComponent<TessalyEngine::BoxCollider>();
            New("Icon", slot)->AddComponent<KiteSprite>();
            New("Frame", slot)->AddComponent<KiteSprite>();
            New("Count", slot)->AddComponent<UILabel>();
            New("Marker", slot);
            view->slots->Add(slot);
        }
        view->pageLabel = New("Page", view->GetGameObject())->AddComponent<UILabel>();
        view->resultIcon = New("Icon", view->resultPopup)->AddComponent<KiteSprite>();
        view->resultName = New("Name", view->resultPopup)->AddComponent<UILabel>();
        view->resultDescription = New("Description", view->resultPopup)->AddComponent<UILabel>();
    }

    std::vector<float> SlotColour(int32_t i) { return Rgba((*view->slots)[i]->GetComponent<KiteSprite>()->GetColor()); }
    std::vector<std::string>& Received() { return WorkshopPageProbe::Received(); }

    pravix::Ref<SlotView> view;
};

TEST_F(WorkshopScreen, OpeningAlwaysShowsTabAAndASecondSwitchToTheShownTabDoesNothing)
{
    view->Open();
    EXPECT_TRUE(GameDataStore::Instance()->GetBoolOr(SlotView::SeenKey(), false));
    EXPECT_TRUE(view->pageA->GetActiveSelf());
    EXPECT_EQ(std::vector<std::string>{"A owner"}, Received());

    view->SwitchTab(SlotView::TabC());
    EXPECT_EQ((std::vector<std::string>{"A owner", "C owner", "C filter Special"}), Received());
    view->HighlightSlot(1);
    EXPECT_EQ((std::vector<float>{0.549019635f, 0.784313738f, 0.784313738f, 1}), SlotColour(1));
    Received().clear();
    view->SwitchTab(SlotView::TabC());
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(Rgba(SlotView::kHighlightColor), SlotColour(1)) << "no reset either";

    view->Open();
    EXPECT_EQ(std::vector<std::string>{"A owner"}, Received()) << "the shown tab is forgotten on opening";
    EXPECT_FALSE(view->pageC->GetActiveSelf());
    EXPECT_EQ(Rgba(SlotView::kResetColor), SlotColour(1));
}

TEST_F(WorkshopScreen, AnUnknownTabHidesEveryPageAndTheForwardsStillReachTheLastOne)
{
    view->Open();
    view->SwitchTab(SlotView::TabB());
    Received().clear();
    view->SwitchTab(Str("Nowhere"));
    for (GameObject* page : {view->pageA.Get(), view->pageB.Get(), view->pageC.Get(), view->pageD.Get()})
        EXPECT_FALSE(page->GetActiveSelf());
    EXPECT_EQ(view->pageB.Get(), view->currentPage.Get());
    view->pageB->SetActive(true);
    view->SendIntToPage(4);
    view->SendSecondIntToPage(-1);
    view->SendTabMessage();
    view->SendObjectToPage(Str("Special"));
    EXPECT_EQ((std::vector<std::string>{"B slot 4", "B page -1", "B tab", "B filter Special"}), Received());

    view->HighlightSlot(2);
    view->ResetSlot(view->GetSlotCount());
    EXPECT_EQ(Rgba(SlotView::kHighlightColor), SlotColour(2)) << "an index past the slots changes nothing";
    view->ResetAllSlots();
    EXPECT_EQ(Rgba(SlotView::kResetColor), SlotColour(2));
    EXPECT_EQ(panel->craftButton.Get(), view->GetLinkedObject());
}

// The recipe page on page A, over recipes of the blueprint product "Blueprint-Plan" (tab C's filter) and of
// the level-2 equipment "Equipment-AnyMember-Coat" (filter A), each needing one ore.
class RecipeList : public WorkshopScreen
{
protected:
    RecipeList()
    {
        auto* prefab = pravix::NewObject<GameObject>(Str("Coat"));
        prefab->SetActive(false);
        MemberItem* coat = prefab->AddComponent<MemberItem>();
        coat->memberId = MemberItem::kAnyMember;
        coat->level = 2;
        coat->rollCount = 0;
        coat->category = 4;
        ItemCatalog::Instance()->items->Add(coat->GetDisplayName(), coat);
        list = view->pageA->AddComponent<RecipeListPage>();
    }

    // The screen opened over recipes of these products, then the filter asked for.
    void Show(std::initializer_list<const char*> products, const char* filter = nullptr)
    {
        auto* recipes = pravix::NewObject<pravix::List<pravix::Ref<CraftRecipe>>>();
        for (const char* product : products)
        {
            CraftRecipe* recipe = Recipe({{"Material-Ore", 1}});
            recipe->productName = Str(product);
            recipes->Add(recipe);
        }
        ItemCatalog::Instance()->recipes = recipes;
        view->Open();
        if (filter != nullptr)
            list->SetFilter(Str(filter));
    }
    bool Pressable(int32_t slot) { return (*view->slots)[slot]->GetComponent<TessalyEngine::Collider>()->GetEnabled(); }
    GameObject* Badge(int32_t slot)
    {
        return (*view->slots)[slot]->GetTransform()->Find(Str("Count"))->GetGameObject();
    }

    pravix::Ref<RecipeListPage> list;
};

TEST_F(RecipeList, PagesCoverTheFilteredRecipesAndChangePageStaysWithinThem)
{
    Show({"Blueprint-Plan"});
    EXPECT_EQ(0, list->filtered->Count()) << "filter A takes equipment only";
    EXPECT_EQ("1/1", Utf8(view->pageLabel->GetText()));
    for (int32_t i = 0; i < 3; i++)
        EXPECT_FALSE(Pressable(i)) << i;
    EXPECT_FALSE(panel->craftButton->GetActiveSelf());

    Show({"Equipment-AnyMember-Coat", "Equipment-AnyMember-Coat", "Equipment-AnyMember-Coat",
          "Equipment-AnyMember-Coat", "Equipment-AnyMember-Coat", "Equipment-AnyMember-Coat"});
    EXPECT_EQ(2, list->GetPageCount());
    EXPECT_EQ("1/2", Utf8(view->pageLabel->GetText()));
    list->ChangePage(5);
    EXPECT_EQ(1, list->page);
    EXPECT_EQ("2/2", Utf8(view->pageLabel->GetText()));
    list->ChangePage(-9);
    EXPECT_EQ(0, list->page);
}

TEST_F(RecipeList, OnlyAQuickSecondTapOnACraftableRecipeCraftsIt)
{
    Show({"Equipment-AnyMember-Coat"});
    list->SelectSlot(0);
    world.Step(10);
    list->SelectSlot(0);
    EXPECT_FALSE(RecipePanel::busy) << "0.2 s later: a reselection";
    EXPECT_EQ(0, Owned("Equipment-AnyMember-Coat"));
    list->SelectSlot(0);
    EXPECT_FALSE(RecipePanel::busy) << "nothing to craft with";

    PlayerProfile::Instance()->AddItems(Str("Material-Ore"), 1);
    Show({"Blueprint-Plan"}, "Special");
    EXPECT_FALSE(Badge(0)->GetActiveSelf()) << "none owned";
    list->SelectSlot(0);
    EXPECT_TRUE(RecipePanel::busy);
    EXPECT_EQ(1, Owned("Blueprint-Plan"));
    ASSERT_TRUE(world.StepUntil([] { return !RecipePanel::busy; }, 60));
    world.Step();
    EXPECT_FALSE(view->resultPopup->GetActiveSelf()) << "tab C shows no result";
    EXPECT_TRUE(Badge(0)->GetActiveSelf());
    EXPECT_EQ("x1", Utf8(Badge(0)->GetComponent<UILabel>()->GetText()));
}

TEST_F(RecipeList, EmptyAndUncraftableSlotsStayFadedOnceTheButtonsFadeHasRun)
{
    // Each slot's alpha once the button's fade has had a second.
    auto alphas = [&]
    {
        world.Step(GameTestWorld::kFramesPerSecond);
        std::vector<float> shown;
        for (int32_t i = 0; i < 3; i++)
            shown.push_back(std::round(SlotColour(i)[3] * 100) / 100);
        return shown;
    };
    Show({"Equipment-AnyMember-Coat", "Equipment-AnyMember-Coat"});
    EXPECT_EQ(Rgba(SlotView::kHighlightColor), SlotColour(0)) << "selected";
    EXPECT_EQ((std::vector<float>{1, 0.5f, 0.2f}), alphas()) << "no ore to craft with; no recipe in the last";
    list->SelectSlot(1);
    EXPECT_EQ((std::vector<float>{0.5f, 1, 0.2f}), alphas()) << "the slot given up fades again";
}

ItemPack* Pack(std::vector<std::pair<const char*, int32_t>> contents, int32_t price = 10, int32_t slot = 0)
{
    ItemPack* pack = pravix::NewObject<GameObject>(Str("Pack"))->AddComponent<ItemPack>();
    pack->amount = price;
    pack->requiredSlot = slot;
    for (const auto& [name, weight] : contents)
    {
        auto* entry = pravix::NewObject<ItemPackEntry>();
        entry->itemName = Str(name);
        entry->weight = weight;
        pack->entries->Add(entry);
    }
    return pack;
}

TEST(PackDraw, WeightsPricesAndProgressDecideWhatIsOfferedAndDrawn)
{
    GameTestWorld world;
    ItemPack* weighted = Pack({{"Material-Ore", 1}, {"Material-Herb", 3}});
    for (const auto& [roll, entry] : {std::pair{0, 0}, {1, 1}, {2, 1}, {3, 1}})
        EXPECT_EQ(entry, PackShopPage::PickEntry(weighted, roll)) << roll;

    ItemPack* dear = Pack({{"Material-Ore", 1}}, 14);
    EXPECT_FLOAT_EQ(12.6f, PackShopPage::ShownPrice(dear, 0.1f));
    EXPECT_EQ(12, PackShopPage::ChargedPrice(dear, 0.1f));

    auto* all = pravix::NewObject<PackShopPage::PackList>();
    for (int32_t slot : {2, 0, 3, 1})
        all->Add(Pack({{"Material-Ore", 1}}, 10, slot));
    PackShopPage::PackList* offered = PackShopPage::Offered(all, 2);
    ASSERT_EQ(3, offered->Count());
    for (int32_t i = 0; i < 3; i++)
        EXPECT_EQ(i, (*offered)[i]->requiredSlot);
}

// The pack page on page B of the screen, with five result slots.
class PackShop : public WorkshopScreen
{
protected:
    PackShop()
    {
        shop = view->pageB->AddComponent<PackShopPage>();
        shop->offerArea = New("Offer", view->pageB);
        shop->resultArea = New("Results", view->pageB);
        shop->buyButton = New("Buy", view->pageB);
        for (int32_t i = 0; i < PackShopPage::kDraws; i++)
        {
            GameObject* slot = New("Result", shop->resultArea);
            New("Icon", slot)->AddComponent<KiteSprite>();
            New("Name", slot)->AddComponent<UILabel>();
            shop->resultSlots->Add(slot);
        }
        ItemCatalog::Instance()->recipes = pravix::NewObject<pravix::List<pravix::Ref<CraftRecipe>>>();
        view->Open();
        view->SwitchTab(SlotView::TabB());
    }
    void Offer(ItemPack* pack, int32_t money)
    {
        shop->packs->Clear();
        shop->packs->Add(pack);
        shop->Select(0);
        PlayerProfile::Instance()->SetMaskedValue(money);
    }
    static int32_t Money() { return PlayerProfile::Instance()->GetMaskedValue(); }

    pravix::Ref<PackShopPage> shop;
};

TEST_F(PackShop, APackOfOneContentGivesFiveCopiesForExactlyItsPrice)
{
    Offer(Pack({{"Material-Herb", 4}}, 30), 30);
    shop->Buy();
    EXPECT_TRUE(RecipePanel::busy);
    EXPECT_EQ(0, Money()) << "the whole currency was the price";
    EXPECT_EQ(5, Owned("Material-Herb"));
    ASSERT_TRUE(world.StepUntil([] { return !RecipePanel::busy; }, 4 * GameTestWorld::kFramesPerSecond));
    for (int32_t i = 0; i < PackShopPage::kDraws; i++)
        EXPECT_TRUE((*shop->resultSlots)[i]->GetActiveSelf()) << i;
    EXPECT_TRUE(shop->buyButton->GetActiveSelf());
}

TEST_F(PackShop, NothingIsChargedShortOfMoneyOrForAPackThatCannotBeDrawn)
{
    ExpectLoggedLine("PackShopPage: the pack cannot be drawn from: Pack");
    ExpectLoggedLine("ItemCatalog: no such entry: Material-Mist");
    const std::vector<std::pair<const char*, int32_t>> bad[] = {
        {{"Material-Ore", 0}}, {{"Material-Ore", 2}, {"Material-Mist", 1}}, {}};
    for (const auto& contents : bad)
    {
        Offer(Pack(contents, 10), 50);
        shop->Buy();
        EXPECT_FALSE(RecipePanel::busy);
        EXPECT_EQ(50, Money());
        EXPECT_EQ(0, Owned("Material-Ore"));
    }
    Offer(Pack({{"Material-Ore", 1}}, 10), 9);
    shop->Buy();
    EXPECT_FALSE(RecipePanel::busy);
    EXPECT_EQ(9, Money());
    EXPECT_EQ(0, Owned("Material-Ore"));
}

TEST_F(PackShop, AStoppedOpeningLeavesTheWorkshopIdleAndSixContentsShowFive)
{
    Offer(Pack({{"Material-Ore", 1},
                {"Material-Herb", 1},
                {"Material-Ore", 1},
                {"Material-Herb", 1},
                {"Material-Ore", 1},
                {"Material-Herb", 1}}),
          100);
    for (int32_t i = 0; i < RecipePanel::kSlotCount; i++)
        EXPECT_EQ(i < PackShopPage::kShownContents, (*panel->ingredientSlots)[i]->GetActiveSelf()) << i;

    shop->Buy();
    world.Step(5);
    EXPECT_TRUE(RecipePanel::busy);
    shop->StopRoutines();
    world.Step();
    EXPECT_FALSE(RecipePanel::busy);
}
} // namespace
} // namespace Game
