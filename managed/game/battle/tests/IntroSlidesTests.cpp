#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/game/battle/HideWhenFlag.h"
#include "managed/game/battle/IntroSlides.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameDataStore.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;

TEST(IntroSlidesShape, TheCameraFitsTheScreensShape)
{
    EXPECT_NEAR(IntroSlides::OrthographicSizeFor(4.0f / 3.0f), 6.07f, 0.01f);
    EXPECT_FLOAT_EQ(IntroSlides::OrthographicSizeFor(16.0f / 9.0f), 4.43f);
    EXPECT_FLOAT_EQ(IntroSlides::OrthographicSizeFor(1.0f), 6.38f);
}

// A slide show of the given slides on a camera's object, started.
class IntroSlidesRun : public ::testing::Test
{
protected:
    void Make(int32_t count)
    {
        GameObject* object = pravix::NewObject<GameObject>(pravix::Str("Intro"));
        object->AddComponent<TessalyEngine::Camera>();
        intro = object->AddComponent<IntroSlides>();
        intro->slides = pravix::NewObject<IntroSlides::SlideList>();
        for (int32_t i = 0; i < count; i++)
            intro->slides->Add(pravix::NewObject<GameObject>(pravix::Str("Slide")));
        world.Step();
    }
    int32_t Hidden() const
    {
        int32_t hidden = 0;
        for (int32_t i = 0; i < intro->slides->Count(); i++)
            hidden += (*intro->slides)[i]->GetActiveSelf() ? 0 : 1;
        return hidden;
    }
    // A press and a release: one frame with the button going down, one with it going up.
    void Tap()
    {
        GameTestWorld::SetMouseButton(0, true);
        world.Step();
        GameTestWorld::SetMouseButton(0, false);
        world.Step();
    }

    GameTestWorld world;
    IntroSlides* intro = nullptr;
};

// Taps every other frame, 0.04 s apart: none turns before 0.5 s, then one turns every 0.3 s at most.
TEST_F(IntroSlidesRun, KeysTurnNothingAtFirstAndThenOneSlidePerTurnTime)
{
    Make(5);
    std::vector<int32_t> turnFrames;
    int32_t before = 0;
    while (world.FramesRun() < 60)
    {
        Tap();
        if (Hidden() != before)
        {
            EXPECT_EQ(Hidden(), before + 1);
            before = Hidden();
            turnFrames.push_back(world.FramesRun());
        }
    }
    ASSERT_GE(turnFrames.size(), 2u);
    EXPECT_GE(turnFrames[0] * GameTestWorld::kFrameSeconds, 0.5 - 1e-6);
    EXPECT_LE(turnFrames[0] * GameTestWorld::kFrameSeconds, 0.5 + 0.04 + 1e-6) << "at the first tap after 0.5 s";
    for (size_t i = 1; i < turnFrames.size(); i++)
        EXPECT_GE((turnFrames[i] - turnFrames[i - 1]) * GameTestWorld::kFrameSeconds, 0.3 - 1e-6);
}

TEST_F(IntroSlidesRun, OneSlideHidesAndLoadsTheNextSceneThroughTheLoadingScene)
{
    Make(1);
    GameObject* slide = (*intro->slides)[0];
    SceneLoader::targetScene = nullptr;
    bool held = false;
    while (SceneLoader::targetScene == nullptr && world.FramesRun() < 60)
    {
        held = !held;
        GameTestWorld::SetMouseButton(0, held);
        world.Step();
    }
    GameTestWorld::SetMouseButton(0, false);
    ASSERT_NE(SceneLoader::targetScene, nullptr);
    EXPECT_EQ(SceneLoader::targetScene->ToUTF8(), "Title");
    EXPECT_FALSE(slide->GetActiveSelf());
    world.Step();
    EXPECT_EQ(TessalyEngine::SceneManagement::SceneManager::GetActiveScene().GetName()->ToUTF8(), "Loading");
}

TEST(HideWhenFlagTest, TheStoresFlagTakesTheObjectOutAndAMissingKeyIsStoredUnset)
{
    GameTestWorld world;
    GameDataStore* store = GameDataStore::Instance();
    store->SetBool(pravix::Str("hintSeen"), true);
    GameObject* hidden = pravix::NewObject<GameObject>(pravix::Str("Seen"));
    hidden->AddComponent<HideWhenFlag>()->flagKey = pravix::Str("hintSeen");
    GameObject* kept = pravix::NewObject<GameObject>(pravix::Str("Unseen"));
    kept->AddComponent<HideWhenFlag>()->flagKey = pravix::Str("hintNew");
    world.Step();
    EXPECT_FALSE(hidden->GetActiveSelf());
    EXPECT_TRUE(kept->GetActiveSelf());
    ASSERT_TRUE(store->HasKey(pravix::Str("hintNew")));
    EXPECT_FALSE(store->GetBool(pravix::Str("hintNew")));
}
} // namespace
} // namespace Game
