#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Pravix/Collections.h"
#include "managed/engine/Application.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/TextAsset.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"

// The game test world itself, as the game's tests rely on it.
namespace
{
TEST(GameTestWorldTest, EachWorldStartsFromANewInstallationAndRecordsOnlyItsOwnAddresses)
{
    std::string savedFile;
    pravix::Ref<TessalyEngine::GameObject> keeper;
    {
        GameTestWorld world;
        ASSERT_TRUE(world.Started());
        TessalyEngine::PlayerPrefs::SetInt(pravix::Str("score"), 5);
        TessalyEngine::PlayerPrefs::Save();
        savedFile = TessalyEngine::Application::GetPersistentDataPath()->ToUTF8() + "/save.dat";
        EXPECT_EQ(savedFile.rfind(world.DataFolder(), 0), 0u) << savedFile;
        std::ofstream(savedFile) << "progress";
        ASSERT_TRUE(std::filesystem::exists(savedFile));
        keeper = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Keeper"));
        TessalyEngine::Object::DontDestroyOnLoad(keeper.Get());
        TessalyEngine::Application::OpenURL(pravix::Str("https://example.org/help"));
        TessalyEngine::Application::OpenURL(pravix::Str("mailto:team@example.org"));
        EXPECT_EQ(world.OpenedAddresses(),
                  (std::vector<std::string>{"https://example.org/help", "mailto:team@example.org"}));
    }
    EXPECT_FALSE(std::filesystem::exists(savedFile)) << "the world's data goes with it";
    GameTestWorld world;
    ASSERT_TRUE(world.Started());
    EXPECT_FALSE(TessalyEngine::PlayerPrefs::HasKey(pravix::Str("score")));
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(keeper.Get())) << "what the game kept across loads went too";
    EXPECT_TRUE(world.OpenedAddresses().empty());
}

TEST(GameTestWorldTest, TheClockAndTheRandomGeneratorRepeatFromWorldToWorld)
{
    std::vector<int32_t> draws[2];
    for (std::vector<int32_t>& drawn : draws)
    {
        GameTestWorld world;
        ASSERT_TRUE(world.Started());
        world.Step(10);
        EXPECT_EQ(world.FramesRun(), 10);
        EXPECT_FLOAT_EQ(TessalyEngine::Time::GetDeltaTime(), static_cast<float>(GameTestWorld::kFrameSeconds));
        EXPECT_NEAR(TessalyEngine::Time::GetTime(), 9 * GameTestWorld::kFrameSeconds, 1e-4)
            << "the first frame starts the clock";
        for (int i = 0; i < 8; i++)
            drawn.push_back(TessalyEngine::Random::Range(0, 1000000));
        // The wall clock too: a letter's date or a save's play time must not depend on when or how fast the
        // world ran (a screen walk under a sanitizer took longer and met letters sent a minute later).
        EXPECT_NEAR(static_cast<double>(pravix::DateTime::Now().ticks - GameTestWorld::kStartDate),
                    10 * GameTestWorld::kFrameSeconds * pravix::DateTime::kTicksPerSecond, 1.0);
        EXPECT_EQ(pravix::DateTime::UtcNow().ticks, pravix::DateTime::Now().ticks);
    }
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_NE(pravix::DateTime::Now().ticks / pravix::DateTime::kTicksPerSecond,
              GameTestWorld::kStartDate / pravix::DateTime::kTicksPerSecond)
        << "outside a world the clock is the system's";
}

TEST(GameTestWorldTest, AFixturesTextTableIsATextResourceWithItsTextAsWritten)
{
    GameTestWorld world;
    ASSERT_TRUE(world.Started());
    auto* table =
        pravix::Cast<TessalyEngine::TextAsset>(TessalyEngine::Resources::Load(pravix::Str("Tables/Greetings")));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetName()->ToUTF8(), "Greetings");
    EXPECT_EQ(table->GetText()->ToUTF8(), "id\tgreeting\n1\t\"Well met\"; said the innkeeper\n2\tC:\\inn\\door\n");
}

// The fixture's resources "Teardown/Panel" (a game object) and "Teardown/Row" (the transform of its child) are
// mapped before the panel's own transform, as the game's menus are: a world's end takes them with it, and taking
// them one by one in id order would have the row's transform tell the panel's game object, already freed, that it
// left (the debug allocator's run of this test faults there).
TEST(GameTestWorldTest, AWorldsEndTakesAResourcesHierarchyWithIt)
{
    pravix::Ref<TessalyEngine::GameObject> panel;
    pravix::Ref<TessalyEngine::GameObject> row;
    {
        GameTestWorld world;
        ASSERT_TRUE(world.Started());
        panel = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Resources::Load(pravix::Str("Teardown/Panel")));
        auto* rowTransform =
            pravix::Cast<TessalyEngine::Transform>(TessalyEngine::Resources::Load(pravix::Str("Teardown/Row")));
        ASSERT_NE(rowTransform, nullptr);
        row = rowTransform->GetGameObject();
        ASSERT_NE(panel.Get(), nullptr);
        ASSERT_NE(row.Get(), nullptr);
        EXPECT_EQ(row->GetTransform()->GetParent(), panel->GetTransform());
    }
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(panel.Get()));
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(row.Get()));
}
} // namespace
