#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/AudioSource.h"
#include "managed/game/content/RewardRevealScreen.h"
#include "managed/game/content/tests/ScreenTestWorld.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/UpgradeNode.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

constexpr const char* kItem = "Supply-Lantern";

class RewardReveal : public ::testing::Test
{
protected:
    RewardReveal() { screen.Panels({"StageClear", "Reward", "SlotSummary"}, {"StageClear", "Reward"}); }

    static void Receive(int32_t count)
    {
        auto* names = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
        names->Add(Str(""));
        for (int32_t i = 0; i < count; i++)
            names->Add(Str(kItem));
        names->Add(Str("Supply-Nowhere"));
        ExpectLoggedLine("ItemCatalog: no such entry: Supply-Nowhere");
        PlayerProfile::SetResultItemNames(names);
    }

    RewardRevealScreen* Show()
    {
        GameObject* holder = New("RewardScreen");
        holder->SetActive(false);
        auto* shown = holder->AddComponent<RewardRevealScreen>();
        shown->headerLabel = ScreenTestWorld::Label("Header", holder);
        shown->pointsLabel = ScreenTestWorld::Label("Points", holder);
        for (int32_t i = 0; i < RewardRevealScreen::kSlotCount; i++)
        {
            GameObject* slot = New("Slot", holder);
            slot->AddComponent<KiteSprite>();
            slot->AddComponent<HoverTooltip>();
            ScreenTestWorld::Label("Caption", slot);
            shown->itemSlots->Add(slot);
        }
        shown->continueObject = New("Continue", holder);
        shown->fillBar = New("Bar", holder)->AddComponent<KiteSprite>();
        holder->SetActive(true);
        screen.world.Step();
        return shown;
    }

    static int32_t ShownSlots(RewardRevealScreen* shown)
    {
        int32_t count = 0;
        for (int32_t i = 0; i < shown->itemSlots->Count(); i++)
            count += (*shown->itemSlots)[i]->GetActiveSelf() ? 1 : 0;
        return count;
    }

    // The game audio's sources now playing the confirm sound: each play is an object named after its clip.
    static int32_t ConfirmSounds()
    {
        int32_t count = 0;
        auto* sources = TessalyEngine::Object::FindAllOfType<TessalyEngine::AudioSource>();
        for (int32_t i = 0; i < sources->Length(); i++)
            count += (*sources)[i]->GetGameObject()->GetName()->ToUTF8() == "Confirm" ? 1 : 0;
        return count;
    }
    static int32_t Owned() { return PlayerProfile::Instance()->CountAvailableItems(Str(kItem), true); }

    ScreenTestWorld screen;
};

TEST_F(RewardReveal, NoItemsHideEverySlotAndShowContinueAtOnceWithAnEmptyBar)
{
    Receive(0);
    RewardRevealScreen* shown = Show();
    EXPECT_EQ(0, ShownSlots(shown));
    EXPECT_TRUE(shown->continueObject->GetActiveSelf());
    EXPECT_FALSE(screen.PanelShown("SlotSummary"));
    screen.world.Step(ScreenTestWorld::Frames(2.0f));
    EXPECT_EQ(0.0f, shown->fillBar->GetFillAmount()) << "a score and maximum of 0 fill nothing";
    EXPECT_EQ("0", ScreenTestWorld::Text(shown->pointsLabel));
    EXPECT_EQ(1, screen.log.Count("Supply-Nowhere")) << "the unknown item is skipped and logged";
}

TEST_F(RewardReveal, EveryItemIsGrantedOnceEightAreShownAndASecondShowingGrantsNone)
{
    Receive(10);
    RewardRevealScreen* first = Show();
    EXPECT_FALSE(first->continueObject->GetActiveSelf());
    EXPECT_EQ(10, Owned()) << "items past the eighth are granted too";
    screen.world.Step(ScreenTestWorld::Frames(0.8f));
    EXPECT_EQ(3, ShownSlots(first)) << "a slot every quarter second";
    ASSERT_TRUE(
        screen.world.StepUntil([&] { return first->continueObject->GetActiveSelf(); }, ScreenTestWorld::Frames(3.0f)));
    EXPECT_EQ(8, ShownSlots(first));
    HoverTooltip* info = (*first->itemSlots)[7]->GetComponent<HoverTooltip>();
    ASSERT_NE(nullptr, info->description.Get());
    EXPECT_FALSE(info->description->ToUTF8().empty());

    GameObject::Destroy(first->GetGameObject());
    RewardRevealScreen* again = Show();
    ASSERT_TRUE(
        screen.world.StepUntil([&] { return again->continueObject->GetActiveSelf(); }, ScreenTestWorld::Frames(3.0f)));
    EXPECT_EQ(8, ShownSlots(again));
    EXPECT_EQ(10, Owned()) << "the same result is not granted twice";

    Receive(1);
    GameObject::Destroy(again->GetGameObject());
    Show();
    EXPECT_EQ(11, Owned()) << "a new result is";
}

TEST_F(RewardReveal, ThePointsShowTheBaseAndTheBonusPartOnlyWhenThereIsOne)
{
    struct Case
    {
        int32_t score;
        float bonus;
        const char* text;
    };
    for (const Case& c :
         {Case{125, 0.25f, "100 + 25"}, Case{100, 0.0f, "100"}, Case{99, 0.1f, "90 + 9"}, Case{0, 0.5f, "0"}})
        EXPECT_EQ(c.text, RewardRevealScreen::PointsText(c.score, c.bonus)->ToUTF8()) << c.score;

    PlayerProfile* profile = PlayerProfile::Instance();
    auto* upgrade = New("ResultUpgrade")->AddComponent<UpgradeNode>();
    upgrade->stats = pravix::NewObject<StatBlock>();
    StatBlock::ParseInto(upgrade->stats, Str("extra19@0.25,"));
    profile->upgradeNodes->Add(upgrade);
    upgrade->SetOwned(true);
    profile->SetResultScore(100);
    profile->SetResultScoreMax(200);
    const float full = 125.0f / static_cast<float>(PlayerProfile::GetResultScoreMax());
    Receive(0);
    RewardRevealScreen* shown = Show();
    EXPECT_EQ("100 + 25", ScreenTestWorld::Text(shown->pointsLabel));
    screen.world.Step(ScreenTestWorld::Frames(0.75f));
    EXPECT_NEAR(full / 2, shown->fillBar->GetFillAmount(), 0.02f);
    screen.world.Step(ScreenTestWorld::Frames(1.0f));
    EXPECT_FLOAT_EQ(full, shown->fillBar->GetFillAmount()) << "the score over the maximum once full";
}

TEST_F(RewardReveal, ConfirmLeavesOnlyOnceContinueShowsAndWhileTheScreenHasTheFocus)
{
    Receive(2);
    RewardRevealScreen* shown = Show();
    screen.PressConfirm();
    EXPECT_FALSE(screen.PanelShown("SlotSummary")) << "continue is still hidden";
    ASSERT_TRUE(
        screen.world.StepUntil([&] { return shown->continueObject->GetActiveSelf(); }, ScreenTestWorld::Frames(2.0f)));

    GameObject* other = New("OtherScreen");
    PointerPicker::PushFocus(other);
    screen.PressConfirm();
    EXPECT_FALSE(screen.PanelShown("SlotSummary")) << "another screen has the focus";

    PointerPicker::RemoveFocus(other);
    screen.PressConfirm();
    EXPECT_TRUE(screen.PanelShown("SlotSummary"));
    EXPECT_EQ(1, ConfirmSounds());
    screen.world.Step(ScreenTestWorld::Frames(1.0f));
    EXPECT_FALSE(screen.PanelShown("Reward"));
}
} // namespace
} // namespace Game
