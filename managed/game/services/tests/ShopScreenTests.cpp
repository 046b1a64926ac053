#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/screens/ShopScreen.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/tests/RosterMembers.h"
#include "managed/game/services/tests/ServicesTestWorld.h"
#include "managed/game/state/PickTarget.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/ItemCompareView.h"
#include "managed/game/world/tests/CompareViewObjects.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

// Three roster members of ids 0 to 2, a catalogue filled by each test, and the shop with twelve slots.
class Shop : public ServicesTest
{
protected:
    Shop()
    {
        AddDialogCamera();
        FlowController::singleMemberMode = false;
        GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 0);
        profile = PlayerProfile::Instance();
        profile->SetMaskedValue(0);
        profile->roster->Clear();
        for (int32_t id = 0; id < 3; id++)
            AddPlainMember(id);
        ItemCatalog::Instance()->items = pravix::NewObject<ItemCatalog::ItemTable>();
    }
    ~Shop() override { FlowController::singleMemberMode = false; }

    MemberItem* Equipment(const char* name, int32_t price, int32_t memberId = MemberItem::kAnyMember, int32_t slot = 0,
                          int32_t level = 1)
    {
        auto* item = Make<MemberItem>(name);
        item->kind = 0;
        item->memberId = memberId;
        item->slot = slot;
        Stock(item, price, level);
        return item;
    }

    GameItem* Goods(const char* name, int32_t price)
    {
        auto* item = Make<GameItem>(name);
        item->kind = 3;
        Stock(item, price, 1);
        return item;
    }

    static void Stock(GameItem* item, int32_t price, int32_t level)
    {
        item->price = price;
        item->level = level;
        item->baseStats = pravix::NewObject<StatBlock>();
        item->rolledStats = pravix::NewObject<StatBlock>();
        ItemCatalog::Instance()->items->Add(item->GetDisplayName(), item);
    }

    ShopScreen* Open()
    {
        GameObject* holder = pravix::NewObject<GameObject>(Str("Shop"));
        holder->SetActive(false);
        auto* shop = holder->AddComponent<ShopScreen>();
        for (int32_t i = 0; i < shop->slotsPerPage; i++)
        {
            auto* slot = Make<KiteSprite>("Slot", holder);
            slot->GetGameObject()->AddComponent<HoverTooltip>();
            shop->slots->Add(slot);
            shop->slotFrames->Add(Make<KiteSprite>("Frame", slot->GetGameObject()));
            shop->slotIcons->Add(Make<KiteSprite>("Icon", slot->GetGameObject()));
            shop->slotPrices->Add(Make<UILabel>("Price", slot->GetGameObject()));
            shop->slotBadges->Add(Make<UILabel>("Badge", slot->GetGameObject()));
        }
        shop->pageLabel = Make<UILabel>("Page", holder);
        shop->nameLabel = Make<UILabel>("Name", holder);
        shop->descriptionLabel = Make<UILabel>("Description", holder);
        shop->priceLabel = Make<UILabel>("Price", holder);
        shop->icon = Make<KiteSprite>("Icon", holder);
        shop->slotLabel = Make<UILabel>("SlotText", holder);
        shop->buyControls = pravix::NewObject<GameObject>(Str("Buy"));
        shop->equipButton = pravix::NewObject<GameObject>(Str("Equip"));
        shop->wrongSlotWarning = pravix::NewObject<GameObject>(Str("Warning"));
        shop->memberLabel = Make<UILabel>("Member", holder);
        ItemCompareView* view = MakeCompareView();
        shop->comparisonPanel = view;
        holder->SetActive(true);
        world.Step();
        return shop;
    }

    static int32_t Frames(float seconds)
    {
        return static_cast<int32_t>(std::lround(seconds * GameTestWorld::kFramesPerSecond));
    }
    static bool SlotFilled(ShopScreen* shop, int32_t position)
    {
        return (*shop->slotIcons)[position]->GetGameObject()->GetActiveSelf();
    }
    int32_t Held(GameItem* item) { return profile->CountAvailableItems(item->GetDisplayName(), true); }

    pravix::Ref<PlayerProfile> profile;
};

TEST_F(Shop, TwelveItemsFillOnePageAndAThirteenthOpensASecondThatTurnsRound)
{
    for (int32_t i = 0; i < 12; i++)
        Equipment(("Cap" + std::to_string(i)).c_str(), 10);
    ShopScreen* shop = Open();
    EXPECT_EQ(1, shop->PageCount());
    EXPECT_EQ("1 / 1", Text(shop->pageLabel));
    EXPECT_FLOAT_EQ(0.5f, shop->pageLabel->GetColor().a);

    Equipment("Cap12", 10);
    shop->SetCategory(ShopScreen::GoodsCategory());
    shop->SetCategory(ShopScreen::EquipmentCategory());
    EXPECT_EQ(2, shop->PageCount());
    EXPECT_EQ("1 / 2", Text(shop->pageLabel));
    EXPECT_FLOAT_EQ(1.0f, shop->pageLabel->GetColor().a);

    shop->ChangePage(-1);
    EXPECT_EQ("2 / 2", Text(shop->pageLabel)) << "back from the first page is the last";
    EXPECT_EQ(12, shop->selectedIndex);
    for (int32_t position = 0; position < 12; position++)
        EXPECT_EQ(position == 0, SlotFilled(shop, position)) << position;
    EXPECT_FLOAT_EQ(0.2f, (*shop->slots)[5]->GetColor().a) << "an empty slot is faint";
    EXPECT_EQ((*shop->stock)[12]->GetGameObject()->GetName()->ToUTF8(),
              (*shop->slots)[0]->GetComponent<HoverTooltip>()->title->ToUTF8())
        << "the slot's tip names its item";
    EXPECT_EQ("", (*shop->slots)[5]->GetComponent<HoverTooltip>()->title->ToUTF8());
    shop->ChangePage(1);
    EXPECT_EQ("1 / 2", Text(shop->pageLabel));
}

TEST_F(Shop, APriceOfZeroShowsNoPriceNorBuyControlsAndTheStockRunsHighestLevelFirst)
{
    Equipment("Low", 0, MemberItem::kAnyMember, 0, 1);
    Equipment("High", 40, MemberItem::kAnyMember, 0, 3);
    ShopScreen* shop = Open();
    EXPECT_EQ("High", (*shop->stock)[0]->GetGameObject()->GetName()->ToUTF8());
    EXPECT_TRUE(shop->buyControls->GetActiveSelf());
    EXPECT_EQ("G 40", Text((*shop->slotPrices)[0]));

    shop->Select(1);
    EXPECT_EQ(1, shop->selectedIndex);
    EXPECT_FALSE(shop->buyControls->GetActiveSelf());
    EXPECT_FALSE(shop->priceLabel->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE((*shop->slotPrices)[1]->GetGameObject()->GetActiveSelf());
}

TEST_F(Shop, DiscountedPricesRoundHalvesToEvenAndNeverFallBelowZero)
{
    struct Case
    {
        int32_t price;
        float discount;
        int32_t expected;
    };
    for (const Case& c :
         {Case{25, 0.5f, 12}, Case{27, 0.5f, 14}, Case{100, 0.25f, 75}, Case{100, 1.0f, 0}, Case{100, 1.5f, 0}})
    {
        auto* item = Make<GameItem>("Priced");
        item->price = c.price;
        EXPECT_EQ(c.expected, ShopScreen::DiscountedPrice(item, c.discount)) << c.price << " at " << c.discount;
    }
}

TEST_F(Shop, ExactlyEnoughMoneyBuysAndLeavesZeroWhileLessBuysNothing)
{
    MemberItem* cap = Equipment("Cap", 30);
    ShopScreen* shop = Open();
    profile->SetMaskedValue(29);
    shop->Buy();
    EXPECT_EQ(29, profile->GetMaskedValue());
    EXPECT_EQ(0, Held(cap));
    EXPECT_FALSE((*shop->slotBadges)[0]->GetGameObject()->GetActiveSelf());

    const int32_t booked = FlowController::GetItemCost();
    profile->SetMaskedValue(30);
    shop->Buy();
    EXPECT_EQ(0, profile->GetMaskedValue());
    EXPECT_EQ(1, Held(cap));
    EXPECT_EQ(booked + 30, FlowController::GetItemCost());
    EXPECT_TRUE((*shop->slotBadges)[0]->GetGameObject()->GetActiveSelf());
    EXPECT_EQ("x1", Text((*shop->slotBadges)[0]));
    EXPECT_TRUE(GameDataStore::Instance()->GetBoolOr(Str("bought_0_0"), false));
}

TEST_F(Shop, OnlyTheTapsOfThePlayerWithinTheWindowBuy)
{
    for (int32_t i = 0; i < 13; i++)
        Equipment(("Cap" + std::to_string(i)).c_str(), 10);
    ShopScreen* shop = Open();
    profile->SetMaskedValue(1000);
    shop->Select(1);
    world.Step(Frames(shop->doubleTapWindow) + 1);
    shop->Select(1);
    EXPECT_EQ(1000, profile->GetMaskedValue()) << "a tap after the window only selects";
    world.Step(Frames(shop->doubleTapWindow) / 2);
    shop->Select(1);
    EXPECT_EQ(990, profile->GetMaskedValue()) << "the second tap within the window buys";

    world.Step(Frames(shop->doubleTapWindow) + 1);
    shop->Select(0);
    shop->ChangePage(1);
    shop->Select(12);
    EXPECT_EQ(990, profile->GetMaskedValue()) << "the page's own selection is no tap";
    shop->SetCategory(ShopScreen::GoodsCategory());
    shop->SetCategory(ShopScreen::EquipmentCategory());
    shop->Select(0);
    EXPECT_EQ(990, profile->GetMaskedValue()) << "nor is a category's";
}

// The slots' buttons as the shop scene gives them: each sends Select with its position.
TEST_F(Shop, ATapOnASlotOfTheSecondPageSelectsThatSlotsItem)
{
    for (int32_t i = 0; i < 14; i++)
        Equipment(("Cap" + std::to_string(i)).c_str(), 10);
    ShopScreen* shop = Open();
    for (int32_t position = 0; position < shop->slots->Count(); position++)
    {
        auto* button = (*shop->slots)[position]->GetGameObject()->AddComponent<PickTarget>();
        button->target = shop->GetGameObject();
        button->messageName = Str("Select");
        button->numberArgument = static_cast<float>(position);
    }
    shop->ChangePage(1);
    world.Step(Frames(shop->doubleTapWindow) + 1);
    (*shop->slots)[1]->GetComponent<PickTarget>()->OnClick();
    world.Step(2);
    EXPECT_EQ(13, shop->selectedIndex) << "not the page's first";
    EXPECT_EQ("Cap13", Text(shop->nameLabel));

    shop->ChangePage(1);
    world.Step(Frames(shop->doubleTapWindow) + 1);
    (*shop->slots)[2]->GetComponent<PickTarget>()->OnClick();
    world.Step(2);
    EXPECT_EQ(2, shop->selectedIndex) << "back on the first page a slot carries its own index again";
}

TEST_F(Shop, AnEmptyStockShowsTheEmptySelectionAndBuysNothing)
{
    ShopScreen* shop = Open();
    EXPECT_FALSE(shop->buyControls->GetActiveSelf());
    EXPECT_FALSE(shop->icon->GetGameObject()->GetActiveSelf());
    EXPECT_EQ("1 / 1", Text(shop->pageLabel));
    profile->SetMaskedValue(50);
    shop->Buy();
    shop->ChangePage(1);
    shop->Select(0);
    shop->Select(0);
    EXPECT_EQ(50, profile->GetMaskedValue());
}

TEST_F(Shop, AnotherMembersColourSlotWarnsAndHidesEquippingAndTheComparison)
{
    Equipment("Bow", 10, 1, 0, 2);
    Equipment("Cap", 10, MemberItem::kAnyMember);
    ShopScreen* shop = Open();
    ASSERT_EQ("Bow", (*shop->stock)[0]->GetGameObject()->GetName()->ToUTF8());
    EXPECT_TRUE(shop->wrongSlotWarning->GetActiveSelf());
    EXPECT_FALSE(shop->equipButton->GetActiveSelf());
    EXPECT_FALSE(shop->comparisonPanel->GetGameObject()->GetActiveSelf());

    shop->SelectMember(1);
    EXPECT_FALSE(shop->wrongSlotWarning->GetActiveSelf());
    EXPECT_TRUE(shop->equipButton->GetActiveSelf());
    EXPECT_TRUE(shop->comparisonPanel->GetGameObject()->GetActiveSelf());

    shop->SelectMember(0);
    shop->Select(1);
    EXPECT_FALSE(shop->wrongSlotWarning->GetActiveSelf()) << "a neutral item fits everyone";
    EXPECT_TRUE(shop->equipButton->GetActiveSelf());
    const TessalyEngine::Color black = shop->slotLabel->GetColor();
    EXPECT_EQ(0.0f, black.r + black.g + black.b);
}

TEST_F(Shop, BuyingAndEquippingWearsTheNewCopyUnlessTheSingleMemberModeRefusesTheActionSlot)
{
    Equipment("Cap", 10);
    Equipment("Spell", 10, MemberItem::kAnyMember, MemberItem::kActionSlot);
    ShopScreen* shop = Open();
    profile->SetMaskedValue(100);
    shop->SelectMember(2);
    shop->BuyAndEquip();
    pravix::Ref<GameItem> worn;
    ASSERT_TRUE((*profile->roster)[2]->equipment->TryGetValue(0, worn));
    EXPECT_EQ(2, worn->ownerIndex);
    EXPECT_EQ(90, profile->GetMaskedValue());

    FlowController::singleMemberMode = true;
    shop->SelectMember(2);
    EXPECT_EQ(1, shop->memberIndex) << "the mode keeps member 1";
    shop->SetCategory(ShopScreen::ActionCategory());
    shop->BuyAndEquip();
    EXPECT_EQ(90, profile->GetMaskedValue()) << "refused before anything is charged";
    shop->Buy();
    EXPECT_EQ(80, profile->GetMaskedValue()) << "buying without equipping is allowed";
}

TEST_F(Shop, ItemsOfALaterStageAppearAtTheNextCategoryChangeAfterTheStageAdvances)
{
    Equipment("Cap", 10);
    Equipment("Crown", 10)->unlockStage = 1;
    Equipment("Relic", 10)->notForSale = true;
    Goods("Herb", 5);
    ShopScreen* shop = Open();
    EXPECT_EQ(1, shop->stock->Count());
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 1);
    shop->SetCategory(ShopScreen::EquipmentCategory());
    EXPECT_EQ(1, shop->stock->Count()) << "the same category is not rebuilt";
    shop->SetCategory(ShopScreen::GoodsCategory());
    EXPECT_EQ(1, shop->stock->Count());
    shop->SetCategory(ShopScreen::EquipmentCategory());
    EXPECT_EQ(2, shop->stock->Count());
}
} // namespace
} // namespace Game
