#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/effects/LinkScreen.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

class LinkScreens : public ::testing::Test
{
protected:
    // The screen's scene holds the fader its fades tint, which covers the screen the headless player starts
    // without.
    LinkScreens()
    {
        GameTestWorld::SetScreenSize(64, 32);
        TweenEngine::CreateScreenFader();
        screen = pravix::NewObject<GameObject>(Str("Links"))->AddComponent<LinkScreen>();
        screen->mainPanel = pravix::NewObject<GameObject>(Str("Main"));
        screen->detailPanel = pravix::NewObject<GameObject>(Str("Detail"));
        screen->detailPanel->SetActive(false);
        screen->detailText = pravix::NewObject<GameObject>(Str("Text"))->AddComponent<UILabel>();
        world.Step();
    }
    ~LinkScreens() override
    {
        TweenEngine::DestroyScreenFader();
        GameTestWorld::SetScreenSize(0, 0);
    }

    GameTestWorld world;
    LogCapture log;
    LinkScreen* screen = nullptr;
};

TEST_F(LinkScreens, TheTwoLinksGoToThePlatformsAddressOpener)
{
    screen->OpenFirstLink();
    screen->OpenSecondLink();
    EXPECT_EQ((std::vector<std::string>{"https://www.tessaly.net/", "https://www.tessaly.net/community"}),
              world.OpenedAddresses());
}

TEST_F(LinkScreens, TheDetailPanelTakesTheMainPanelsPlaceAndGivesItBack)
{
    screen->ShowDetail(Str("about the crew"));
    EXPECT_FALSE(screen->mainPanel->GetActiveSelf());
    EXPECT_TRUE(screen->detailPanel->GetActiveSelf());
    EXPECT_EQ("about the crew", screen->detailText->GetText()->ToUTF8());
    screen->HideDetail();
    EXPECT_TRUE(screen->mainPanel->GetActiveSelf());
    EXPECT_FALSE(screen->detailPanel->GetActiveSelf());
}

TEST_F(LinkScreens, PressingLeaveTwiceLeavesOnceAfterHalfASecond)
{
    screen->GoOn();
    world.Step(5);
    screen->GoOn();
    EXPECT_EQ("yes", TessalyEngine::PlayerPrefs::GetString(Str("linksSeen"))->ToUTF8());
    world.Step(18); // 0.46 s
    EXPECT_EQ(0, log.Count("SceneLoader: loading Title"));
    world.Step(30);
    EXPECT_EQ(1, log.Count("SceneLoader: loading Title"));
}
} // namespace
} // namespace Game
