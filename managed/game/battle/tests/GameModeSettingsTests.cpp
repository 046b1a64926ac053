#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Screen.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/core/tests/support/RecordedGUILabels.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameModeSettings.h"
#include "managed/game/services/ScreenInfo.h"

namespace Game
{
namespace
{
class ModeSettings : public ::testing::Test
{
protected:
    ModeSettings()
    {
        auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("store"));
        store = holder->AddComponent<GameDataStore>();
        store->Initialize();
        store->NewGame();
    }

    std::string Recorded() { return store->GetString(GameModeSettings::RecordedModeKey())->ToUTF8(); }

    GameTestWorld world;
    pravix::Ref<GameDataStore> store;
};

TEST_F(ModeSettings, TheRecordedModeOnlyMovesTowardTheLowest)
{
    GameModeSettings::ApplyMode(1);
    EXPECT_EQ("Demanding", Recorded());
    GameModeSettings::ApplyMode(2);
    EXPECT_EQ("Standard", Recorded());
    GameModeSettings::ApplyMode(1);
    EXPECT_EQ("Standard", Recorded());
    GameModeSettings::ApplyMode(0);
    GameModeSettings::ApplyMode(2);
    GameModeSettings::ApplyMode(1);
    EXPECT_EQ("Relaxed", Recorded());
    EXPECT_EQ("Demanding", store->GetString(GameModeSettings::ModeKey())->ToUTF8());
    EXPECT_EQ(1, GameModeSettings::mode);
}

TEST_F(ModeSettings, EachModeWritesItsFiveMultipliersAndOthersNone)
{
    struct Case
    {
        int32_t mode;
        float health, defence, power, goal, value;
    };
    for (const Case& c : {Case{0, 0.6f, 0.5f, 0.2f, 0.5f, 0.35f}, Case{1, 1.7f, 1.0f, 1.65f, 1.1f, 1.35f},
                          Case{2, 1.0f, 1.0f, 1.1f, 0.8f, 1.3f}})
    {
        GameModeSettings::ApplyMode(c.mode);
        EXPECT_EQ(c.health, store->GetFloat(GameModeSettings::OpposingHealthKey())) << c.mode;
        EXPECT_EQ(c.defence, store->GetFloat(GameModeSettings::OpposingDefenceKey())) << c.mode;
        EXPECT_EQ(c.power, store->GetFloat(GameModeSettings::OpposingPowerKey())) << c.mode;
        EXPECT_EQ(c.goal, store->GetFloat(GameModeSettings::SceneGoalKey())) << c.mode;
        EXPECT_EQ(c.value, store->GetFloat(GameModeSettings::SceneValueKey())) << c.mode;
    }
    LogCapture log;
    GameModeSettings::ApplyMode(7);
    EXPECT_EQ("7", store->GetString(GameModeSettings::ModeKey())->ToUTF8());
    EXPECT_TRUE(log.Contains("Game mode: 7"));
    EXPECT_EQ(1.0f, store->GetFloat(GameModeSettings::OpposingHealthKey())) << "the previous multipliers stay";
}

TEST_F(ModeSettings, AReaderBeforeAnyModeGetsOneAndStoresIt)
{
    EXPECT_FALSE(store->HasKey(GameModeSettings::SceneGoalKey()));
    EXPECT_EQ(1.0f, store->GetFloatOr(GameModeSettings::SceneGoalKey(), 1.0f));
    EXPECT_EQ(1.0f, store->GetFloat(GameModeSettings::SceneGoalKey()));
}

TEST_F(ModeSettings, TheBehaviourMeasuresTheScreensDiagonalAtItsStart)
{
    auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("settings"));
    GameModeSettings* settings = holder->AddComponent<GameModeSettings>();
    world.Step();
    ASSERT_EQ(0.0f, TessalyEngine::Screen::GetDpi()) << "the headless player reports no density";
    EXPECT_EQ(0.0f, settings->screenDiagonal) << "an unknown size, not an infinite one";
    EXPECT_EQ(0.0f, ScreenInfo::widthInches);
}

TEST_F(ModeSettings, EveryGUIPassLabelsTheDiagonalAtTheTopLeft)
{
    RecordGUILabels();
    auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("settings"));
    GameModeSettings* settings = holder->AddComponent<GameModeSettings>();
    settings->screenDiagonal = 9.7f;
    settings->OnGUI();
    settings->OnGUI();
    ASSERT_EQ(2u, RecordedGUILabels().size());
    const RecordedGUILabel label = RecordedGUILabelAt(10, 10);
    EXPECT_EQ("Screen diagonal: 9.7 in", label.text);
    EXPECT_EQ(200.0f, label.rect.width);
    EXPECT_EQ(200.0f, label.rect.height);
}

TEST_F(ModeSettings, ALoadAppliesTheStoredModeOrTheOneItsMultiplierNames)
{
    struct Case
    {
        const char* storedMode;
        const char* health;
        const char* applied;
    };
    for (const Case& c :
         {Case{"Relaxed", nullptr, "Relaxed"}, Case{nullptr, "0.6", "Relaxed"}, Case{"Unknown", "1", "Standard"},
          Case{nullptr, "1.2", "Demanding"}, Case{nullptr, nullptr, "Standard"}})
    {
        store->NewGame();
        if (c.storedMode != nullptr)
            store->SetString(GameModeSettings::ModeKey(), pravix::Str(c.storedMode));
        if (c.health != nullptr)
            store->SetString(GameModeSettings::OpposingHealthKey(), pravix::Str(c.health));
        ASSERT_TRUE(store->Save(false));
        ASSERT_TRUE(store->Load(store->currentPath));
        EXPECT_EQ(c.applied, store->GetString(GameModeSettings::ModeKey())->ToUTF8()) << c.applied;
    }
}
} // namespace
} // namespace Game
