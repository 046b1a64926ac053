#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Time.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/ScreenInfo.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/world/tests/HudFixture.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Transform;

class MessageFeedTest : public testing::Test, public HudFixture
{
protected:
    // Steps the frames and notes, for each popup under the parent past the first `before`, the frame it
    // appeared on (0: at once) and its text.
    std::vector<std::pair<int32_t, std::string>> Watch(GameObject* parent, int32_t before, int32_t frames)
    {
        std::vector<std::pair<int32_t, std::string>> seen;
        int32_t shown = before;
        for (int32_t frame = 0; frame < frames; frame++)
        {
            Transform* transform = parent->GetTransform();
            for (int32_t i = shown; i < transform->GetChildCount(); i++)
                seen.emplace_back(
                    frame, transform->GetChild(i)->GetGameObject()->GetComponent<UILabel>()->GetText()->ToUTF8());
            shown = transform->GetChildCount();
            world.Step();
        }
        return seen;
    }

    // Reports the achievement reporter answered, sent or refused (the test world signs nobody in first).
    int ReportsSent()
    {
        world.Step(3);
        return log.Count("AchievementReporter: report");
    }

    LogCapture log;
};

TEST_F(MessageFeedTest, TextsOfOneFrameAppearASecondApartAndARepeatIsDroppedUntilAnotherTextCame)
{
    world.Step();
    MessageFeed* hud = feed;
    for (const char* text : {"Hit", "Hit", "Miss", "Hit"})
        hud->ShowText(Str(text), text[0] == 'M');
    EXPECT_FLOAT_EQ(3, hud->textDelay);
    const std::string plain = MessageFeed::PlainTextPrefix()->ToUTF8();
    const std::string styled = MessageFeed::StyledTextPrefix()->ToUTF8();
    const auto seen = Watch(feed->textPopupParent, 0, Frames(3.1f));
    ASSERT_EQ(3u, seen.size());
    EXPECT_EQ((std::pair<int32_t, std::string>(0, plain + "Hit")), seen[0]);
    EXPECT_EQ((std::pair<int32_t, std::string>(Frames(1), styled + "Miss")), seen[1]);
    EXPECT_EQ((std::pair<int32_t, std::string>(Frames(2), plain + "Hit")), seen[2]);
    EXPECT_LE(hud->textDelay, 0);

    // The delay has run out: the next text shows at once.
    hud->ShowText(Str("Block"), false);
    EXPECT_EQ(1u, Watch(feed->textPopupParent, 3, 1).size());
    // Texts go 4 s after they came: the first has gone.
    world.Step(Frames(1.1f));
    EXPECT_EQ(3, feed->textPopupParent->GetTransform()->GetChildCount());
}

TEST_F(MessageFeedTest, NoticesOfOneFrameAppearTwoAndAHalfSecondsApartAndFadeFromTheirSecondSecond)
{
    world.Step();
    feed->ShowNotice(Str("Wave"));
    feed->ShowNotice(Str("Wave"));
    const auto seen = Watch(feed->gaugeGroup, 0, Frames(2.6f));
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(0, seen[0].first);
    EXPECT_EQ(Frames(2.5f), seen[1].first);
    EXPECT_EQ(MessageFeed::NoticePrefix()->ToUTF8() + "Wave", seen[1].second);
    KiteTweenAlpha* fade =
        feed->gaugeGroup->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<KiteTweenAlpha>();
    EXPECT_FLOAT_EQ(2, fade->delay);
    EXPECT_FLOAT_EQ(0.5f, fade->duration);
    EXPECT_FLOAT_EQ(0, fade->to);
}

// A popup prefab without its fade, or a feed without the gauge group notices sit in, fails the notice with a
// null reference and leaves the process and the feed's later notices standing.
TEST_F(MessageFeedTest, ANoticeWithoutItsFadeOrItsGroupRaisesANullReference)
{
    world.Step();
    auto* popup = pravix::Cast<GameObject>(TessalyEngine::Resources::Load(MessageFeed::PopupPrefabPath()));
    ASSERT_NE(nullptr, popup);
    // The prefab is the world's own: the next world reads the bundle afresh.
    TessalyEngine::Object::DestroyImmediate(popup->GetComponent<KiteTweenAlpha>(), true);
    ASSERT_EQ(nullptr, popup->GetComponent<KiteTweenAlpha>());
    ExpectLoggedLine("NullReferenceException: Object reference not set to an instance of an object.");
    feed->ShowNotice(Str("Faded"));
    world.Step();
    EXPECT_EQ(1, feed->gaugeGroup->GetTransform()->GetChildCount()) << "the popup came before its fade was missed";

    pravix::Ref<GameObject> group = feed->gaugeGroup;
    feed->gaugeGroup = nullptr;
    feed->noticeDelay = 0;
    feed->ShowNotice(Str("Grouped"));
    world.Step();
    EXPECT_EQ(1, group->GetTransform()->GetChildCount());
}

// Adds through the feed's routine and waits for the add and the label's count.
void AddToGauge(HudFixture& hud, int32_t amount)
{
    hud.feed->StartCoroutine(hud.feed->MakeRoutine(amount));
    hud.world.Step(HudFixture::Frames(1.2f));
}

TEST_F(MessageFeedTest, TheGaugeAddsTheBonusTruncatedAndStopsAtItsMaximum)
{
    world.Step();
    // A member's equipped action adds 0.5 to the gauge bonus.
    TeamMember* member = New("Member")->AddComponent<TeamMember>();
    ActionScriptBase* action = New("Action")->AddComponent<ActionScriptBase>();
    action->equipped = true;
    action->unlockLevel = StageProgress::GetCurrentIndex();
    action->stats = pravix::NewObject<StatBlock>();
    action->stats->extra19 = 0.5f;
    member->actions->Add(action);
    PlayerProfile::Instance()->roster->Add(member);

    AddToGauge(*this, 7);
    EXPECT_EQ(10, hub->carriedValue);
    EXPECT_EQ("10/100", feed->gaugeLabel->GetText()->ToUTF8());
    EXPECT_GT(feed->gaugeFill->GetFillAmount(), 0);
    EXPECT_FLOAT_EQ(-40 + 100 * 0.5f, feed->thresholdMarker->GetLocalPosition().x);

    EXPECT_EQ(ReportsSent(), 0) << "short of the maximum";
    hub->carriedValue = 95;
    AddToGauge(*this, 7);
    EXPECT_EQ(100, hub->carriedValue);
    EXPECT_EQ(ReportsSent(), 1) << "the full gauge's achievement, once for that add";

    // Rounded to even before the bonus: 2.5 is 2, and 2 × 1.5 is 3.
    hub->carriedValue = 0;
    feed->StartCoroutine(feed->MakeTimedRoutine(2.5f));
    world.Step(Frames(1.2f));
    EXPECT_EQ(3, hub->carriedValue);
}

TEST_F(MessageFeedTest, AGaugeWithoutMaximumShowsTheValueAndLeavesBarAndMarkerAtTheirStart)
{
    entry->gaugeMax = 0;
    world.Step();
    hub->carriedValue = 20;
    world.Step(Frames(0.6f));
    EXPECT_EQ("20/0", feed->gaugeLabel->GetText()->ToUTF8());
    EXPECT_EQ(0, feed->gaugeFill->GetFillAmount());
    EXPECT_FLOAT_EQ(-40, feed->thresholdMarker->GetLocalPosition().x);
    AddToGauge(*this, 5);
    EXPECT_EQ(0, hub->carriedValue) << "the points are held to the maximum";
}

TEST_F(MessageFeedTest, AJumpOfMoreThanTenShrinksTheGaugeWhileItCounts)
{
    ASSERT_NE(0, ScreenInfo::GetFormClass()) << "the world's screen is of a form class that shrinks the gauge";
    world.Step();
    for (int32_t jump : {10, 11})
    {
        hub->carriedValue += jump;
        float smallest = 1;
        for (int32_t frame = 0; frame < Frames(0.8f); frame++)
        {
            world.Step();
            smallest = std::min(smallest, feed->gaugeGroup->GetTransform()->GetLocalScale().x);
        }
        EXPECT_EQ(jump > 10, smallest < 0.95f) << jump;
        EXPECT_NEAR(1, feed->gaugeGroup->GetTransform()->GetLocalScale().x, 1e-3) << jump;
    }
}

// The battle's HUD root is in world units, so its gauge group carries the pixel scale of the notices under it:
// the counting shrink is taken from that scale and gives it back, and a notice after a big jump is no larger
// than one before it.
TEST_F(MessageFeedTest, TheGaugeShrinksFromItsOwnScaleAndANoticeAfterTheJumpKeepsItsSize)
{
    constexpr float kPixel = 1.0f / 37.5f;
    // A panel of its own, as the scene's HUD gives it, so that the notice's label finds one in place.
    feed->gaugeGroup->AddComponent<KitePanel>();
    feed->gaugeGroup->GetTransform()->SetLocalScale(TessalyEngine::Vector3(kPixel, kPixel, kPixel));
    world.Step();
    hub->carriedValue += 20;
    float smallest = kPixel;
    for (int32_t frame = 0; frame < Frames(0.8f); frame++)
    {
        world.Step();
        smallest = std::min(smallest, feed->gaugeGroup->GetTransform()->GetLocalScale().x);
    }
    EXPECT_NEAR(0.8f * kPixel, smallest, 0.05f * kPixel);
    EXPECT_NEAR(kPixel, feed->gaugeGroup->GetTransform()->GetLocalScale().x, 1e-6);
    feed->ShowNotice(Str("Goal"));
    world.Step();
    UILabel* notice = feed->gaugeGroup->GetComponentInChildren<UILabel>();
    ASSERT_NE(nullptr, notice);
    EXPECT_NEAR(kPixel, notice->GetTransform()->GetLossyScale().x, 1e-6);
}

TEST_F(MessageFeedTest, StartFindsThePanelsAndInitHidesThemAndNamesTheRallyButtonForThePlayer)
{
    feed->topBar->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(7, 0, 2));
    world.Step();
    EXPECT_EQ(Panel(MessageFeed::LowerPanelPath()), feed->lowerPanel.Get());
    EXPECT_EQ(Panel(MessageFeed::LeftPanelPath()), feed->leftPanel.Get());
    EXPECT_EQ(Panel(MessageFeed::UpperPanelPath()), feed->upperPanel.Get());
    EXPECT_EQ(Panel(MessageFeed::TextPopupParentPath()), feed->textPopupParent.Get());
    EXPECT_EQ(feed.Get(), MessageFeed::Instance());
    EXPECT_EQ(feed.Get(), PointerPicker::GetFocus());
    EXPECT_TRUE(feed->hudShown);
    EXPECT_FALSE(feed->confirmPanel->GetActiveSelf());
    EXPECT_FALSE(feed->pulsePanel->GetActiveSelf());
    EXPECT_EQ(-50, feed->leftPanel->GetTransform()->GetLocalPosition().x);
    const TessalyEngine::Vector3 top = feed->topBar->GetTransform()->GetLocalPosition();
    EXPECT_EQ((std::vector<float>{7, 135, 2}), (std::vector<float>{top.x, top.y, top.z}));
    EXPECT_EQ(-85, feed->bottomBar->GetTransform()->GetLocalPosition().y);
    EXPECT_EQ(-120, feed->lowerPanel->GetTransform()->GetLocalPosition().y);
    EXPECT_EQ(125, feed->upperPanel->GetTransform()->GetLocalPosition().y);
    EXPECT_EQ(PlayerProfile::GetOwnName()->ToUpper()->ToUTF8(),
              feed->rallyButton->GetComponentInChildren<UILabel>()->GetText()->ToUTF8());

    // The fast-forward indicator follows the time scale; the hub, which sets it itself, stands aside.
    GameStateHub::Instance()->SetEnabled(false);
    for (float scale : {4.0f, 1.0f})
    {
        TessalyEngine::Time::SetTimeScale(scale);
        world.Step();
        EXPECT_EQ(scale > 1, feed->fastForwardIndicator->GetActiveSelf()) << scale;
    }
}
} // namespace
} // namespace Game
