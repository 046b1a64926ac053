#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/GameDataKey.h"
#include "managed/game/screens/StatusBar.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/NoticeList.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

std::string Rgba(TessalyEngine::Color c)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f %.3f", c.r, c.g, c.b, c.a);
    return text;
}

class StatusBarTest : public ::testing::Test
{
protected:
    StatusBarTest()
    {
        PlayerProfile::Instance()->SetMaskedValue(100);
        GameObject* root = New(PanelRegistry::RootName()->ToUTF8().c_str());
        for (pravix::String* name :
             {StatusBarText::HomePanel(), StatusBarText::MenuPanel(), StatusBarText::SlidePanelA(),
              StatusBarText::SlidePanelB(), StatusBarText::NoticePanel(), StatusBarText::GuidePanel(),
              StatusBarText::BlockingPanel2(), StatusBarText::BlockingPanel3(), StatusBarText::BlockingPanel4(),
              StatusBarText::BlockingPanel5(), StatusBarText::BlockingPanel6(), StatusBarText::KeptPanel()})
            New(name->ToUTF8().c_str(), root)->AddComponent<KitePanel>();
        New("Registry")->AddComponent<PanelRegistry>();

        GameObject* holder = New("Status Bar");
        holder->SetActive(false);
        GameObject* labels = New("Labels", holder);
        bar = holder->AddComponent<StatusBar>();
        bar->moneyLabel = New("Money", labels)->AddComponent<UILabel>();
        bar->moneyLabel->GetTransform()->SetLocalPosition(Vector3(5, 6, 0));
        bar->moneyLabel->SetColor(TessalyEngine::Color(0.2f, 0.9f, 0.3f, 1));
        bar->counterLabel = New("Counter", labels)->AddComponent<UILabel>();
        bar->nameLabel = New("Name", labels)->AddComponent<UILabel>();
        bar->unreadLabel = New("Unread", labels)->AddComponent<UILabel>();
        bar->noticeIcon = New("Notice Icon", labels)->AddComponent<KiteSprite>();
        bar->progressLabel = New("Progress", labels)->AddComponent<UILabel>();
        bar->barBody = New("Body", holder);
        bar->freeMarker = New("Free", holder);
        bar->homeShortcut = New("Home Shortcut", holder);
        GameObject* change = New("Change Text");
        change->AddComponent<UILabel>();
        change->GetTransform()->SetPosition(Vector3(300, 300, 0));
        bar->changeTextPrefab = change;
        holder->SetActive(true);
    }

    static GameObject* Panel(pravix::String* name)
    {
        pravix::Ref<GameObject> panel;
        PanelRegistry::Instance()->panels->TryGetValue(name, panel);
        return panel.Get();
    }
    // The floating change texts under the money label's parent.
    UILabel* ChangeText()
    {
        TessalyEngine::Transform* parent = bar->moneyLabel->GetTransform()->GetParent();
        for (int32_t i = 0; i < parent->GetChildCount(); i++)
        {
            TessalyEngine::GameObject* child = parent->GetChild(i)->GetGameObject();
            if (child->GetName()->ToUTF8().rfind("Change Text", 0) == 0)
                return child->GetComponent<UILabel>();
        }
        return nullptr;
    }

    GameTestWorld world;
    pravix::Ref<StatusBar> bar;
};

TEST_F(StatusBarTest, AGainFloatsUpInTheLabelsColourFadesAndIsGoneAfterFourSeconds)
{
    world.Step(2);
    EXPECT_EQ(Text(bar->moneyLabel), "100");
    EXPECT_EQ(ChangeText(), nullptr) << "start-up already showed the money";
    PlayerProfile::Instance()->SetMaskedValue(150);
    world.Step();
    EXPECT_EQ(Text(bar->moneyLabel), "150");
    pravix::Ref<UILabel> change = ChangeText();
    ASSERT_NE(change.Get(), nullptr);
    EXPECT_EQ(Text(change), "+50");
    EXPECT_EQ(Rgba(change->GetColor()), Rgba(bar->moneyLabel->GetColor()));
    const Vector3 start = change->GetTransform()->GetLocalPosition();
    EXPECT_NEAR(start.x, 5.0f, 1e-4f);
    EXPECT_EQ(change->GetTransform()->GetLocalScale().x, 1.0f);
    world.Step(GameTestWorld::kFramesPerSecond * 2 + 2);
    EXPECT_NEAR(change->GetTransform()->GetLocalPosition().y - start.y, 0.4f, 0.02f);
    EXPECT_NEAR(change->GetAlpha(), 0.0f, 1e-4f);
    world.Step(GameTestWorld::kFramesPerSecond * 2);
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(change.Get()));
    EXPECT_EQ(ChangeText(), nullptr);
}

TEST_F(StatusBarTest, ALossShowsItsSizeInDimmedRed)
{
    world.Step(2);
    PlayerProfile::Instance()->SetMaskedValue(70);
    world.Step();
    UILabel* change = ChangeText();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(Text(change), "-30");
    EXPECT_EQ(Rgba(change->GetColor()), Rgba(TessalyEngine::Color(0.85f, 0, 0, 0.85f)));
}

TEST_F(StatusBarTest, SlotZeroShowsNoSlotAndALaterSlotItsNumberAndProgress)
{
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 0);
    world.Step(2);
    EXPECT_EQ(Text(bar->progressLabel), StatusBarText::NoSlotText()->ToUTF8());
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 2);
    world.Step();
    const std::string shown = Text(bar->progressLabel);
    EXPECT_NE(shown.find(" 2  "), std::string::npos) << shown;
    EXPECT_EQ(shown.back(), '1') << "no entry completed yet: the first is under way";
}

TEST_F(StatusBarTest, GuidanceWithTheGuideClosedHidesTheBodyAndRefreshesNothingElse)
{
    world.Step(2);
    GameDataStore::Instance()->SetBool(GameDataKey::GuidanceActive(), true);
    bar->nameLabel->SetText(Str("stale"));
    PlayerProfile::Instance()->SetMaskedValue(180);
    world.Step();
    EXPECT_FALSE(bar->barBody->GetActiveSelf());
    EXPECT_EQ(Text(bar->nameLabel), "stale");
    EXPECT_EQ(Text(bar->moneyLabel), "100");

    Panel(StatusBarText::GuidePanel())->SetActive(true);
    world.Step();
    EXPECT_TRUE(bar->barBody->GetActiveSelf());
    EXPECT_EQ(Text(bar->moneyLabel), "180");
    GameDataStore::Instance()->SetBool(GameDataKey::GuidanceActive(), false);
}

TEST_F(StatusBarTest, AnOpenBlockingPanelMakesTheBarBusy)
{
    world.Step(2);
    EXPECT_TRUE(StatusBar::IsFree());
    EXPECT_TRUE(bar->freeMarker->GetActiveSelf());
    EXPECT_TRUE(bar->homeShortcut->GetActiveSelf());
    Panel(StatusBarText::BlockingPanel5())->SetActive(true);
    world.Step();
    EXPECT_FALSE(StatusBar::IsFree());
    EXPECT_FALSE(bar->freeMarker->GetActiveSelf());
    EXPECT_FALSE(bar->homeShortcut->GetActiveSelf());
    EXPECT_EQ(Rgba(bar->noticeIcon->GetColor()), Rgba(TessalyEngine::Color(0.5f, 0.5f, 0.5f, 0.5f)));
    bar->OpenSlidePanelA();
    EXPECT_FALSE(Panel(StatusBarText::SlidePanelA())->GetActiveSelf()) << "a busy bar opens no slide panel";
}

TEST_F(StatusBarTest, TogglingNoticesWithNoneUnlockedDoesNothing)
{
    world.Step(2);
    GameObject* notices = Panel(StatusBarText::NoticePanel());
    for (bool open : {false, true})
    {
        notices->SetActive(open);
        bar->ToggleNoticePanel();
        world.Step(GameTestWorld::kFramesPerSecond);
        EXPECT_EQ(notices->GetActiveSelf(), open);
        EXPECT_FALSE(Panel(StatusBarText::HomePanel())->GetActiveSelf());
    }

    auto* notice = pravix::New<NoticeEntry>().Get();
    NoticeList::Instance()->unlockedNotices->Add(notice);
    world.Step();
    EXPECT_EQ(Text(bar->unreadLabel), "1");
    EXPECT_EQ(Rgba(bar->noticeIcon->GetColor()), Rgba(TessalyEngine::Color(1, 1, 1, 1)));
    bar->ToggleNoticePanel();
    world.Step(GameTestWorld::kFramesPerSecond);
    EXPECT_FALSE(notices->GetActiveSelf()) << "an open notice panel closes";
    EXPECT_TRUE(Panel(StatusBarText::HomePanel())->GetActiveSelf());
}

TEST_F(StatusBarTest, OpeningSlidePanelASlidesBDownAndHidesIt)
{
    world.Step(2);
    GameObject* a = Panel(StatusBarText::SlidePanelA());
    GameObject* b = Panel(StatusBarText::SlidePanelB());
    a->GetTransform()->SetPosition(Vector3(3, 0, 0));
    b->SetActive(true);
    bar->OpenSlidePanelA();
    EXPECT_TRUE(a->GetActiveSelf());
    world.Step(GameTestWorld::kFramesPerSecond / 5);
    EXPECT_LT(b->GetTransform()->GetPosition().y, -0.1f) << "B slides down while it fades";
    world.Step(GameTestWorld::kFramesPerSecond);
    EXPECT_NEAR(a->GetTransform()->GetPosition().x, 0.0f, 1e-4f);
    EXPECT_FALSE(b->GetActiveSelf()) << "the registry hid B";
}
TEST_F(StatusBarTest, OpeningHomeHidesTheOpenPanelsButTheKeptOneAndNotDuringGuidance)
{
    world.Step(2);
    GameObject* menu = Panel(StatusBarText::MenuPanel());
    GameObject* kept = Panel(StatusBarText::KeptPanel());
    GameObject* home = Panel(StatusBarText::HomePanel());
    GameDataStore::Instance()->SetBool(GameDataKey::GuidanceActive(), true);
    bar->OpenHomePanel();
    world.Step(GameTestWorld::kFramesPerSecond);
    EXPECT_FALSE(home->GetActiveSelf()) << "guidance keeps the home panel closed";
    GameDataStore::Instance()->SetBool(GameDataKey::GuidanceActive(), false);

    menu->SetActive(true);
    kept->SetActive(true);
    bar->OpenHomePanel();
    world.Step(GameTestWorld::kFramesPerSecond);
    EXPECT_TRUE(home->GetActiveSelf());
    EXPECT_FALSE(menu->GetActiveSelf());
    EXPECT_TRUE(kept->GetActiveSelf());
    EXPECT_FALSE(bar->homeShortcut->GetActiveSelf()) << "no shortcut to the open home panel";
}
} // namespace
} // namespace Game
