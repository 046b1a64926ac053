#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/SocialFacade.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/LeaderScreen.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::Color;
using TessalyEngine::GameObject;

// The fixture's leaders are Scout (unlocked from slot 0, price 100, discount 0.25, perks costing 10, 20 and
// 30), Warden (slot 1) and Marshal (slot 2); its special perks Haste (slots 0–3, cost 40) and Late (5–7).
class LeaderScreenTest : public ::testing::Test
{
protected:
    GameTestWorld world;
    PlayerProfile* profile = nullptr;

    LeaderScreenTest()
    {
        // The screen asks its questions in dialogs under the main camera's interface root.
        GameObject* eye = New("Eye");
        eye->SetTag(Str("MainCamera"));
        eye->AddComponent<TessalyEngine::Camera>();
        New(PopupDialog::InterfaceRootPath()->ToUTF8().c_str(), eye);
        profile = PlayerProfile::Instance();
        profile->SetChosenPrefab(nullptr);
        profile->SetCounter(0);
    }

    static void AtSlot(int32_t slot) { GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), slot); }

    // A screen with its two panels, five portraits and four perk buttons, started.
    LeaderScreen* Open()
    {
        GameObject* holder = New("LeaderScreen");
        holder->SetActive(false);
        auto* screen = holder->AddComponent<LeaderScreen>();
        screen->selectionPanel = New("Selection", holder);
        screen->perkPanel = New("Perks", holder);
        screen->chooseButton = New("Choose", screen->selectionPanel);
        screen->selectionPrice = New("Price", screen->selectionPanel)->AddComponent<UILabel>();
        for (int32_t i = 0; i < 5; i++)
            screen->portraits->Add(New("Portrait", screen->selectionPanel)->AddComponent<KiteSprite>());
        for (int32_t i = 0; i < 4; i++)
        {
            GameObject* button = New("PerkButton", screen->perkPanel);
            button->AddComponent<KiteSprite>();
            button->AddComponent<KiteButtonColor>();
            button->AddComponent<TessalyEngine::BoxCollider>();
            screen->perkButtonLabels->Add(New("Label", button)->AddComponent<UILabel>());
            screen->perkTitles->Add(New("Title", screen->perkPanel)->AddComponent<UILabel>());
        }
        screen->livesLabel = New("Lives", screen->perkPanel)->AddComponent<UILabel>();
        screen->pointsLabel = New("Points", screen->perkPanel)->AddComponent<UILabel>();
        screen->pointsFill = New("Fill", screen->perkPanel)->AddComponent<KiteSprite>();
        holder->SetActive(true);
        world.Step(2);
        return screen;
    }

    static GameObject* Button(LeaderScreen* screen, int32_t j)
    {
        return (*screen->perkButtonLabels)[j]->GetTransform()->GetParent()->GetGameObject();
    }

    static bool Clickable(LeaderScreen* screen, int32_t j)
    {
        return Button(screen, j)->GetComponent<TessalyEngine::Collider>()->GetEnabled();
    }

    static std::vector<std::string> Names(LeaderScreen* screen)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < screen->Leaders->Count(); i++)
            names.push_back((*screen->Leaders)[i]->GetGameObject()->GetName()->ToUTF8());
        return names;
    }

    // Scout chosen with the given answer.
    LeaderScreen* ChooseScout(int32_t button)
    {
        AtSlot(0);
        LeaderScreen* screen = Open();
        screen->OnChooseAnswer(button);
        return screen;
    }
};

TEST_F(LeaderScreenTest, TheCarouselListsUnlockedLeadersByLevelAndStopsAtBothEnds)
{
    AtSlot(1);
    LeaderScreen* screen = Open();
    EXPECT_EQ((std::vector<std::string>{"Scout", "Warden"}), Names(screen)) << "Marshal unlocks from slot 2";
    EXPECT_TRUE(screen->selectionPanel->GetActiveSelf());
    EXPECT_FALSE(screen->perkPanel->GetActiveSelf());
    EXPECT_TRUE(GameDataStore::Instance()->GetBoolOr(LeaderScreen::VisitedKey(), false));

    screen->Step(-1);
    EXPECT_EQ(0, screen->CurrentIndex);
    screen->Step(1);
    EXPECT_EQ(1, screen->CurrentIndex);
    screen->Step(1);
    EXPECT_EQ(1, screen->CurrentIndex);
    // Index 1 of two: slots 0 and 4 fall outside the list.
    const bool shown[5] = {false, true, true, false, false};
    for (int32_t slot = 0; slot < 5; slot++)
        EXPECT_EQ(shown[slot], (*screen->portraits)[slot]->GetGameObject()->GetActiveSelf()) << "slot " << slot;
    EXPECT_FLOAT_EQ(0.8f, (*screen->portraits)[1]->GetTransform()->GetLocalScale().x);
    EXPECT_EQ("warden", (*screen->portraits)[2]->GetSpriteName()->ToUTF8());

    AtSlot(2);
    EXPECT_EQ((std::vector<std::string>{"Scout", "Warden", "Marshal"}), Names(Open()));
}

TEST_F(LeaderScreenTest, ChoosingThreeLivesCostsTheDiscountedPriceAndReportsItsAchievement)
{
    ASSERT_EQ(225, LeaderScreen::ThreeLivesCost((*Open()->Leaders)[0]));
    AchievementReporter::Instance();
    world.Step(5);
    ASSERT_TRUE(TessalyEngine::SocialPlatforms::SocialFacade::GetLocalUser()->IsAuthenticated());
    LogCapture log;

    LeaderScreen* screen = ChooseScout(1);
    EXPECT_EQ(nullptr, profile->GetChosenPrefab()) << "cancel";
    const int32_t extraBefore = FlowController::GetExtraCost();
    screen->OnChooseAnswer(2);
    world.Step(3);
    ASSERT_NE(nullptr, profile->GetChosenPrefab());
    EXPECT_EQ("Scout", profile->GetChosenPrefab()->GetGameObject()->GetName()->ToUTF8());
    EXPECT_EQ(3, LeaderProfile::GetLivesMode());
    EXPECT_EQ(3, LeaderProfile::GetLivesLeft());
    EXPECT_EQ(extraBefore + 75, FlowController::GetExtraCost());
    EXPECT_TRUE(screen->perkPanel->GetActiveSelf());
    EXPECT_FALSE(screen->selectionPanel->GetActiveSelf());
    EXPECT_EQ(1, log.Count("AchievementReporter: reported"));
    EXPECT_NE(std::string::npos, Text(screen->livesLabel).find(LeaderScreen::LivesKey()->ToUTF8()));
}

TEST_F(LeaderScreenTest, AbandoningALeaderChargesItsPriceAndClearsTheChoice)
{
    profile->SetMaskedValue(1000);
    const int32_t extraBefore = FlowController::GetExtraCost();
    LeaderScreen* screen = ChooseScout(2);
    ASSERT_EQ(extraBefore + 75, FlowController::GetExtraCost());
    screen->OnAbandonAnswer(1);
    ASSERT_NE(nullptr, profile->GetChosenPrefab()) << "only the first button abandons";

    screen->OnAbandonAnswer(0);
    EXPECT_EQ(nullptr, profile->GetChosenPrefab());
    EXPECT_EQ(900, profile->GetMaskedValue());
    EXPECT_EQ(extraBefore + 100, FlowController::GetExtraCost()) << "the run cost taken back, the price kept";
    screen->OnAbandonAnswer(0);
    EXPECT_EQ(900, profile->GetMaskedValue()) << "nothing left to abandon";
}

TEST_F(LeaderScreenTest, PerksCostingUpToThePointsCanBeTakenAndGivenBack)
{
    profile->SetCounter(30);
    LeaderScreen* screen = ChooseScout(0);
    EXPECT_EQ(1, LeaderProfile::GetLivesLeft());
    EXPECT_EQ(30, screen->Points);
    EXPECT_EQ("Haste", screen->SpecialPerk->GetGameObject()->GetName()->ToUTF8()) << "the only one for slot 0";
    EXPECT_TRUE(Clickable(screen, 2)) << "a cost of exactly the points";
    EXPECT_FALSE(Clickable(screen, 3)) << "40 of 30";
    const Color shortColour = Button(screen, 3)->GetComponent<KiteSprite>()->GetColor();
    EXPECT_FLOAT_EQ(0.4f, shortColour.r);
    EXPECT_FLOAT_EQ(0.4f, shortColour.a);
    EXPECT_FLOAT_EQ(0.87f, Button(screen, 2)->GetComponent<KiteButtonColor>()->GetDefaultColor().g);

    screen->OnPerkClicked(2);
    EXPECT_TRUE((*profile->GetChosenPrefab()->perks)[2]->IsOwned());
    EXPECT_EQ(0, screen->Points);
    EXPECT_EQ("0 / 30", Text(screen->pointsLabel));
    EXPECT_TRUE(Clickable(screen, 2)) << "an owned perk can always be given back";
    EXPECT_FALSE(Clickable(screen, 0)) << "10 of 0";

    screen->OnPerkClicked(2);
    EXPECT_FALSE((*profile->GetChosenPrefab()->perks)[2]->IsOwned());
    EXPECT_EQ(30, screen->Points);

    screen->OnPerkClicked(3);
    EXPECT_FALSE(screen->SpecialPerk->IsOwned()) << "too dear: only a notice";
}

TEST_F(LeaderScreenTest, OwningEveryPerkReportsTheAllPerksAchievement)
{
    AchievementReporter::Instance();
    world.Step(5);
    profile->SetCounter(100);
    LeaderScreen* screen = ChooseScout(0);
    for (int32_t j = 0; j < 3; j++)
        screen->OnPerkClicked(j);
    world.Step(3);
    LogCapture log;
    screen->OnPerkClicked(3);
    world.Step(3);
    EXPECT_EQ(0, screen->Points);
    EXPECT_EQ(1, log.Count("AchievementReporter: reported"));
}

TEST_F(LeaderScreenTest, ASavedSpecialPerkLoadsOnlyFromThePerkFolder)
{
    struct Case
    {
        const char* saved;
        const char* special;
    };
    for (const Case& c :
         {Case{"Late", "Late"}, Case{"Missing", "Haste"}, Case{"Plain", "Haste"}, Case{"../Leaders/Scout", "Haste"}})
    {
        GameDataStore::Instance()->SetString(LeaderScreen::SpecialPerkKey(), Str(c.saved));
        LeaderScreen* screen = ChooseScout(0);
        ASSERT_NE(nullptr, screen->SpecialPerk.Get()) << c.saved;
        EXPECT_EQ(c.special, screen->SpecialPerk->GetGameObject()->GetName()->ToUTF8()) << c.saved;
        EXPECT_EQ(3, screen->SpecialPerk->index);
        EXPECT_EQ(c.special, GameDataStore::Instance()->GetString(LeaderScreen::SpecialPerkKey())->ToUTF8());
        profile->SetChosenPrefab(nullptr);
    }
}

TEST_F(LeaderScreenTest, NoPointsAndNoFittingSpecialPerkLeaveAnEmptyBarAndThreeButtons)
{
    AtSlot(4);
    LeaderScreen* screen = Open();
    screen->OnChooseAnswer(0);
    EXPECT_EQ(nullptr, screen->SpecialPerk.Get()) << "neither perk covers slot 4";
    EXPECT_FALSE(Button(screen, 3)->GetActiveSelf());
    EXPECT_TRUE(Button(screen, 0)->GetActiveSelf());
    ASSERT_EQ(0, screen->TotalPoints);
    world.Step(30);
    const float fill = screen->pointsFill->GetFillAmount();
    EXPECT_FALSE(std::isnan(fill));
    EXPECT_LT(fill, 0.01f);
}
} // namespace
} // namespace Game
