#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/EndingScreen.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameModeSettings.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

constexpr float kDt = static_cast<float>(GameTestWorld::kFrameSeconds);

class EndingScreenTest : public ::testing::Test
{
protected:
    EndingScreenTest() { SceneLoader::targetScene = nullptr; }
    ~EndingScreenTest() override { SceneLoader::targetScene = nullptr; }

    // The credits with a scrolling text at y 0 and a picture template, started on the next frame.
    void Make(int32_t atlasCount = 3)
    {
        GameObject* holder = pravix::NewObject<GameObject>(Str("Ending"));
        holder->SetActive(false);
        ending = holder->AddComponent<EndingScreen>();
        ending->scrollRoot = pravix::NewObject<GameObject>(Str("Text"))->GetTransform();
        GameObject* picture = pravix::NewObject<GameObject>(Str("Picture"));
        picture->AddComponent<KiteSprite>();
        ending->pictureTemplate = picture->AddComponent<KiteSpriteAnimation>();
        ending->pictureAtlases = pravix::NewObject<EndingScreen::AtlasList>();
        for (int32_t i = 0; i < atlasCount; i++)
        {
            auto* atlas = pravix::NewObject<KiteAtlas>();
            ending->pictureAtlases->Add(atlas);
            atlases.push_back(atlas);
        }
        holder->SetActive(true);
    }
    // The number of picture copies showing each atlas.
    std::vector<int32_t> Copies()
    {
        std::vector<int32_t> counts(atlases.size());
        for (const pravix::Ref<KiteSprite>& sprite : *TessalyEngine::Object::FindAllOfType<KiteSprite>())
        {
            if (!sprite->GetGameObject()->GetName()->ToUTF8().ends_with("(Clone)"))
                continue;
            for (size_t i = 0; i < atlases.size(); i++)
                counts[i] += sprite->GetAtlas() == atlases[i] ? 1 : 0;
        }
        return counts;
    }
    float TextY() { return ending->scrollRoot->GetLocalPosition().y; }
    // Steps through the start delay (about 3 s; its float countdown may need a frame more).
    void PassTheDelay()
    {
        for (int32_t frame = 0; frame < 4 * GameTestWorld::kFramesPerSecond && ending->startDelay > 0; frame++)
            world->Step();
        ASSERT_LE(ending->startDelay, 0.0f);
    }

    // A world of its own for each case of a table: every world starts a first launch.
    void Restart()
    {
        ending = nullptr;
        atlases.clear();
        world.reset();
        world = std::make_unique<GameTestWorld>();
    }

    std::unique_ptr<GameTestWorld> world = std::make_unique<GameTestWorld>();
    LogCapture log;
    pravix::Ref<EndingScreen> ending;
    std::vector<KiteAtlas*> atlases;
};

TEST_F(EndingScreenTest, TheRecordedModeDecidesWhichEndingAchievementsAreReported)
{
    struct Case
    {
        const char* recorded;
        std::vector<int> reported;
    };
    const Case cases[] = {{"Relaxed", {6}}, {"Standard", {7, 6}}, {"Demanding", {8, 7, 6}}, {nullptr, {6}}};
    for (const Case& c : cases)
    {
        Restart();
        GameDataStore* store = GameDataStore::Instance();
        store->NewGame();
        if (c.recorded != nullptr)
            store->SetString(GameModeSettings::RecordedModeKey(), Str(c.recorded));
        AchievementReporter::Instance();
        world->Step(5);
        Make();
        world->Step(3);
        log.Clear();
        AchievementReporter::LogAchievements();
        world->Step(3);
        for (int id : {6, 7, 8})
        {
            const bool expected = std::find(c.reported.begin(), c.reported.end(), id) != c.reported.end();
            const std::string line = "[tessaly.achievement0" + std::to_string(id) + ", 100, completed]";
            EXPECT_EQ(log.Contains(line.c_str()), expected) << (c.recorded ? c.recorded : "none") << " " << id;
        }
    }
}

TEST_F(EndingScreenTest, TheTextWaitsThreeSecondsThenSpeedsUpByOnePercentAFrameAndAgainPast850)
{
    Make();
    PassTheDelay();
    EXPECT_EQ(TextY(), 0.0f) << "nothing moves during the delay";
    // The step s follows s += (dt k - s) 0.01 from 0, so after n frames it is dt k (1 - 0.99^n).
    double y = TextY();
    double step = ending->scrollSpeed;
    for (int32_t n = 0; n < 200; n++)
    {
        world->Step();
        step += (kDt * 0.1 - step) * 0.01;
        y += step;
    }
    EXPECT_NEAR(ending->scrollSpeed, step, 1e-6);
    EXPECT_NEAR(TextY(), y, 1e-3);
    EXPECT_LT(ending->scrollSpeed, kDt * 0.1f);

    ending->scrollRoot->SetLocalPosition(TessalyEngine::Vector3(0, 900, 0));
    const float before = ending->scrollSpeed;
    world->Step();
    EXPECT_NEAR(ending->scrollSpeed, before + (kDt * 0.3f - before) * 0.01f, 1e-7) << "past 850 it aims at 0.3 dt";
}

TEST_F(EndingScreenTest, PicturesCycleThroughTheAtlasesOneEvery2Point2Seconds)
{
    Make(3);
    world->Step(2);
    EXPECT_EQ(Copies(), (std::vector<int32_t>{1, 0, 0}));
    const int32_t interval = static_cast<int32_t>(std::lround(EndingScreen::kPictureSeconds / kDt));
    const std::vector<int32_t> expected[] = {{1, 1, 0}, {1, 1, 1}, {2, 1, 1}};
    for (const std::vector<int32_t>& counts : expected)
    {
        world->Step(interval + 1);
        EXPECT_EQ(Copies(), counts);
    }
}

TEST_F(EndingScreenTest, TheMusicVolumeIsRaisedTo0Point4AndNeverLowered)
{
    for (const auto& [before, after] : {std::pair{0.2f, 0.4f}, std::pair{0.7f, 0.7f}})
    {
        Restart();
        GameAudio::SetMusicVolume(before);
        Make();
        world->Step(2);
        EXPECT_FLOAT_EQ(GameAudio::GetMusicVolume(), after);
    }
}

// The title's parade waits for this preference, which outlives the saved game.
TEST_F(EndingScreenTest, StartingRecordsThatAnEndingWasReachedInThePlayerPreferences)
{
    EXPECT_EQ(0, TessalyEngine::PlayerPrefs::GetInt(EndingScreen::EndingReachedKey(), 0));
    Make();
    world->Step();
    EXPECT_EQ(1, TessalyEngine::PlayerPrefs::GetInt(EndingScreen::EndingReachedKey(), 0));
}

TEST_F(EndingScreenTest, PastTheEndOfTheTextTheScreenFadesAndTheEpilogueSceneLoadsOnce)
{
    ExpectLoggedLine("EndingScreen: the entry Epilogue did not load: The Object you want to instantiate is null.");
    Make();
    PassTheDelay();
    ending->scrollRoot->SetLocalPosition(TessalyEngine::Vector3(0, 7451, 0));
    world->Step();
    EXPECT_TRUE(ending->finished);
    world->Step(GameTestWorld::kFramesPerSecond * 2);
    EXPECT_EQ(SceneLoader::targetScene.Get(), nullptr) << "the end waits 3 s";
    world->Step(GameTestWorld::kFramesPerSecond + 2);
    ASSERT_NE(SceneLoader::targetScene.Get(), nullptr);
    EXPECT_EQ(SceneLoader::targetScene->ToUTF8(), EndingScreen::EndSceneName()->ToUTF8());
    EXPECT_TRUE(log.Contains("EndingScreen: the entry Epilogue did not load"))
        << "this world has no epilogue: its failure is reported and the scene changes all the same";
}
} // namespace
} // namespace Game
