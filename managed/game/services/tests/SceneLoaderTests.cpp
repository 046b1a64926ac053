#include <gtest/gtest.h>

#include <string>

#include "managed/engine/GameObject.h"
#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/content/TeamRevealScreen.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

std::string ActiveScene()
{
    return TessalyEngine::SceneManagement::SceneManager::GetActiveScene().GetName()->ToUTF8();
}

int32_t CountNamed(const char* name)
{
    int32_t count = 0;
    auto* all = TessalyEngine::Object::FindObjectsOfType(TessalyEngine::Object::RuntimeTypeOf<GameObject>());
    for (int32_t i = 0; i < all->Length(); i++)
        if (all->Data()[i]->GetName()->ToUTF8() == name)
            count++;
    return count;
}

using SceneLoaderRun = ServicesTest;

TEST_F(SceneLoaderRun, APausedSceneShowsTheOverlayAndTheTargetLoadsThreeTenthsOfASecondAfterTheLoadingScene)
{
    world.LoadScene("Paused");
    TessalyEngine::Time::SetTimeScale(0.0f);
    SceneLoader::LoadScene(Str("Arrival"));

    EXPECT_FLOAT_EQ(TessalyEngine::Time::GetTimeScale(), 1.0f);
    EXPECT_TRUE(log.Contains("SceneLoader: loading Arrival"));
    GameObject* parent = world.Find("Loading Overlay Parent");
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(parent->GetTransform()->GetChildCount(), 1);
    TessalyEngine::Transform* overlay = parent->GetTransform()->GetChild(0);
    EXPECT_EQ(overlay->GetGameObject()->GetName()->ToUTF8(), "Loading Overlay(Clone)");
    const TessalyEngine::Vector3 scale = overlay->GetLocalScale();
    const TessalyEngine::Vector3 position = overlay->GetLocalPosition();
    EXPECT_EQ((std::vector<float>{scale.x, scale.y, scale.z, position.x, position.y, position.z}),
              (std::vector<float>{1, 1, 1, 0, 0, 0}));

    world.Step();
    ASSERT_EQ(ActiveScene(), "Loading");
    // 0.3 s is 15 frames of the fixed clock, counted from the frame the loader started.
    world.Step(13);
    EXPECT_EQ(ActiveScene(), "Loading");
    EXPECT_EQ(world.Find("Arrived"), nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return world.Find("Arrived") != nullptr; }, 4));
    EXPECT_EQ(ActiveScene(), "Arrival");
}

TEST_F(SceneLoaderRun, TheCompanionIsMadeOnceTheProfileWakesAndTheNewestNameWins)
{
    PlayerProfile* profile = PlayerProfile::Instance();
    TessalyEngine::Object::DontDestroyOnLoad(profile->GetGameObject());
    profile->GetGameObject()->SetActive(false);

    // No overlay parent in the start scene: no overlay, and the change still happens.
    SceneLoader::LoadScene(Str("Elsewhere"));
    SceneLoader::LoadScene(Str("Arrival"));
    EXPECT_EQ(CountNamed("Loading Overlay(Clone)"), 0);
    world.Step(2);
    ASSERT_EQ(ActiveScene(), "Loading");
    EXPECT_TRUE(profile->GetGameObject()->GetActiveSelf());
    GameObject* companion = world.Find("Persistent Companion");
    ASSERT_NE(companion, nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return world.Find("Arrived") != nullptr; }, 20));
    EXPECT_EQ(world.Find("Persistent Companion"), companion);

    SceneLoader::LoadScene(Str("Elsewhere"));
    ASSERT_TRUE(world.StepUntil([&] { return ActiveScene() == "Elsewhere"; }, 20));
    EXPECT_EQ(world.Find("Persistent Companion"), companion);
    EXPECT_EQ(CountNamed("Persistent Companion"), 1);
}
// The battle of a slot and entry whose team reveal was never shown waits behind the reveal's scene; the flag of
// another entry does not count.
TEST_F(SceneLoaderRun, ABattleOpensTheTeamRevealFirstUntilTheRevealOfItsSlotAndEntryWasShown)
{
    ASSERT_EQ(PlayerProfile::GetCurrentSlot(), 0);
    ASSERT_EQ(PlayerProfile::GetEntryCountStatic(), 0);
    struct Case
    {
        const char* shownKey;
        const char* opened;
    } const cases[] = {{nullptr, "TeamReveal"}, {"teamRevealShown0_1", "TeamReveal"}, {"teamRevealShown0_0", "Battle"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shownKey != nullptr ? c.shownKey : "no flag");
        GameDataStore::Instance()->DeleteKey(Str("teamRevealShown0_0"));
        GameDataStore::Instance()->DeleteKey(Str("teamRevealShown0_1"));
        if (c.shownKey != nullptr)
            GameDataStore::Instance()->SetBool(Str(c.shownKey), true);
        SceneLoader::LoadScene(Str("Battle"));
        world.Step();
        ASSERT_EQ(ActiveScene(), "Loading");
        ASSERT_TRUE(world.StepUntil(
            [&] { return world.Find("Battle Marker") != nullptr || world.Find("TeamReveal Marker") != nullptr; }, 30));
        EXPECT_EQ(ActiveScene(), c.opened);
    }
}
} // namespace
} // namespace Game
