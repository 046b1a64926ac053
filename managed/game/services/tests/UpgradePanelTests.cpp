#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/SocialFacade.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/content/UpgradeIndicator.h"
#include "managed/game/content/UpgradePanel.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/UpgradeNode.h"
#include "managed/game/services/tests/ServicesTestWorld.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

// The profile's upgrades, none at first, and a panel of five slots over them.
class Upgrades : public ServicesTest
{
protected:
    Upgrades()
    {
        AddDialogCamera();
        profile = PlayerProfile::Instance();
        profile->upgradeNodes->Clear();
        profile->SetMaskedValue(0);
    }

    UpgradeNode* Node(const char* name, int32_t price = 100, int32_t runCost = 10)
    {
        auto* node = New(name)->AddComponent<UpgradeNode>();
        node->stats = pravix::NewObject<StatBlock>();
        node->price = price;
        node->runCost = runCost;
        profile->upgradeNodes->Add(node);
        return node;
    }

    UpgradePanel* Open()
    {
        GameObject* holder = New("UpgradePanel");
        holder->SetActive(false);
        auto* panel = holder->AddComponent<UpgradePanel>();
        for (int32_t i = 0; i < panel->pageSize; i++)
        {
            GameObject* button = New("Slot", holder);
            UILabel* label = New("Label", button)->AddComponent<UILabel>();
            panel->slotLabels->Add(label);
            panel->slotWidgets->Add(label);
            panel->ownedMarkers->Add(New("Owned", button)->AddComponent<KiteSprite>());
        }
        panel->titleLabel = New("Title", holder)->AddComponent<UILabel>();
        panel->detailsLabel = New("Details", holder)->AddComponent<UILabel>();
        panel->pageLabel = New("Page", holder)->AddComponent<UILabel>();
        panel->buyLabel = New("BuyLabel", New("BuyButton", holder))->AddComponent<UILabel>();
        holder->SetActive(true);
        world.Step();
        return panel;
    }

    static bool SlotShown(UpgradePanel* panel, int32_t slot)
    {
        return (*panel->slotLabels)[slot]->GetTransform()->GetParent()->GetGameObject()->GetActiveSelf();
    }
    static bool BuyShown(UpgradePanel* panel)
    {
        return panel->buyLabel->GetTransform()->GetParent()->GetGameObject()->GetActiveSelf();
    }

    pravix::Ref<PlayerProfile> profile;
};

TEST_F(Upgrades, OfAChainOfOwnedLevelsTheLastOfEachRunOfTwoIsActive)
{
    UpgradeNode* a = Node("A");
    UpgradeNode* b = Node("B");
    UpgradeNode* c = Node("C");
    a->nextLevel = b;
    b->nextLevel = c;
    for (UpgradeNode* node : {a, b, c})
        node->SetOwned(true);
    EXPECT_TRUE(a->IsActive());
    EXPECT_FALSE(b->IsActive());
    EXPECT_TRUE(c->IsActive());
    c->SetOwned(false);
    EXPECT_FALSE(a->IsActive());
    EXPECT_TRUE(b->IsActive());
}

TEST_F(Upgrades, SevenOffersMakeTwoPagesThatTurnRoundAndKeepTheSelectionOnShownSlots)
{
    for (const char* name : {"N1", "N2", "N3", "N4", "N5", "N6", "N7"})
        Node(name);
    UpgradeNode* later = Node("Later");
    later->minStage = 3;
    UpgradePanel* panel = Open();
    EXPECT_EQ(7, panel->nodes->Count()) << "a node of a later stage is not on offer";
    EXPECT_EQ("1 / 2", Text(panel->pageLabel));
    EXPECT_EQ("N1", Text(panel->titleLabel));
    EXPECT_TRUE(BuyShown(panel));

    panel->ShowDetails(4);
    EXPECT_EQ("N5", Text(panel->titleLabel));
    panel->TurnPage(-1);
    EXPECT_EQ("2 / 2", Text(panel->pageLabel)) << "back from the first page is the last";
    for (int32_t slot = 0; slot < 5; slot++)
        EXPECT_EQ(slot < 2, SlotShown(panel, slot)) << "slot " << slot;
    EXPECT_EQ(1, panel->selectedSlot);
    EXPECT_EQ("N7", Text(panel->titleLabel));
    panel->TurnPage(1);
    EXPECT_EQ("1 / 2", Text(panel->pageLabel));
}

TEST_F(Upgrades, ANextLevelCostsItsOwnPriceAndIsRefusedOnAShortBalance)
{
    UpgradeNode* a = Node("A", 100, 10);
    UpgradeNode* b = Node("B", 500, 25);
    a->nextLevel = b;
    b->requirementA = a;
    a->SetOwned(true);
    profile->SetMaskedValue(300);
    UpgradePanel* panel = Open();
    ASSERT_EQ(1, panel->nodes->Count()) << "the next level is offered through its owned level";
    EXPECT_EQ("A", Text(panel->titleLabel));
    EXPECT_TRUE(BuyShown(panel));
    EXPECT_NE(std::string::npos, Text(panel->buyLabel).find("500"));

    panel->Buy();
    EXPECT_FALSE(b->IsOwned()) << "300 is enough for A but not for B";
    EXPECT_EQ(300, profile->GetMaskedValue());

    profile->SetMaskedValue(600);
    panel->Buy();
    EXPECT_TRUE(b->IsOwned());
    EXPECT_EQ(100, profile->GetMaskedValue());
    EXPECT_EQ(500 + 25 - 10, FlowController::GetItemCost());
    EXPECT_EQ("B", Text(panel->titleLabel)) << "the bought level is selected";
    EXPECT_FALSE(BuyShown(panel)) << "B has no next level";
}

TEST_F(Upgrades, BuyingTheLastUnownedNodeReportsItsAchievementAtOnce)
{
    Node("Owned")->SetOwned(true);
    UpgradeNode* last = Node("Last", 40);
    profile->SetMaskedValue(100);
    AchievementReporter::Instance();
    world.Step(5);
    ASSERT_TRUE(TessalyEngine::SocialPlatforms::SocialFacade::GetLocalUser()->IsAuthenticated());
    UpgradePanel* panel = Open();
    world.Step(3);
    log.Clear();
    ASSERT_EQ(2, panel->nodes->Count()) << "an owned node without a next level stays on offer";
    panel->ShowDetails(1);
    panel->Buy();
    world.Step(3);
    EXPECT_TRUE(last->IsOwned());
    EXPECT_EQ(60, profile->GetMaskedValue());
    EXPECT_EQ(1, log.Count("AchievementReporter: reported"));
}

TEST_F(Upgrades, NothingOnOfferSelectsNothingAndTurnsNoPage)
{
    Node("Later")->minStage = 3;
    UpgradePanel* panel = Open();
    EXPECT_EQ(0, panel->nodes->Count());
    EXPECT_EQ(-1, panel->selectedSlot);
    EXPECT_EQ("", Text(panel->titleLabel));
    EXPECT_EQ("", Text(panel->detailsLabel));
    EXPECT_FALSE(BuyShown(panel));
    EXPECT_FALSE(SlotShown(panel, 0));
    panel->TurnPage(1);
    panel->Buy();
    EXPECT_EQ(0, panel->pageIndex);
    EXPECT_EQ(0, profile->GetMaskedValue());
}
TEST_F(Upgrades, AnUpgradeIndicatorShowsWhileItsUpgradeIsActiveOrSelected)
{
    UpgradeNode* node = Node("Lantern");
    UpgradePanel::ForgetSelection();

    GameObject* holder = New("Indicator");
    holder->SetActive(false);
    KiteSprite* first = New("Glow", holder)->AddComponent<KiteSprite>();
    KiteSprite* second = New("Badge", holder)->AddComponent<KiteSprite>();
    auto* indicator = holder->AddComponent<UpgradeIndicator>();
    indicator->upgradeName = Str("Lantern");
    holder->SetActive(true);
    world.Step();
    EXPECT_FALSE(first->GetEnabled());
    EXPECT_FALSE(second->GetEnabled());

    GameDataStore::Instance()->SetString(UpgradePanel::SelectionKey(), Str("Lantern"));
    world.Step();
    EXPECT_TRUE(first->GetEnabled() && second->GetEnabled()) << "selected in the upgrade panel";
    UpgradePanel::ForgetSelection();
    node->SetOwned(true);
    world.Step();
    EXPECT_TRUE(first->GetEnabled() && second->GetEnabled()) << "owned and active";

    GameObject* empty = New("EmptyIndicator");
    auto* alone = empty->AddComponent<UpgradeIndicator>();
    EXPECT_FALSE(alone->GetEnabled()) << "nothing below it to show";
}
} // namespace
} // namespace Game
