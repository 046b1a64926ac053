#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/content/TitleMenuChoice.h"
#include "managed/game/content/tests/ScreenTestWorld.h"
#include "managed/game/services/GameDataStore.h"

namespace Game
{
namespace
{
using pravix::Str;

class TitleMenuChoiceTest : public ::testing::Test
{
protected:
    TitleMenuChoiceTest()
    {
        SceneLoader::targetScene = nullptr;
        ScreenTestWorld::AddDialogCamera();
        GameDataStore* store = GameDataStore::Instance();
        store->NewGame();
        plain = store->currentPath->ToUTF8();
    }

    // The store's table written as the checkpoint beside the plain file, which does not exist.
    void WriteCheckpoint()
    {
        GameDataStore* store = GameDataStore::Instance();
        store->SetString(Str("marker"), Str("checkpoint"));
        store->currentPath = Str((plain + ".bak").c_str());
        ASSERT_TRUE(store->Save(false));
        store->currentPath = Str(plain.c_str());
    }

    TitleMenuChoice* Choose()
    {
        auto* choice = New("Choice")->AddComponent<TitleMenuChoice>();
        screen.world.Step();
        return choice;
    }
    // Without a checkpoint beside the plain file, its load fails and says so.
    void ExpectNoCheckpoint()
    {
        ExpectLoggedLine("GameDataStore: could not load the save file " + plain + ".bak: there is no such file");
    }
    static std::string Target()
    {
        return SceneLoader::targetScene.Get() != nullptr ? SceneLoader::targetScene->ToUTF8() : "";
    }

    ScreenTestWorld screen;
    std::string plain;
};

// Each press loads its scene through the loading scene, which takes the choice with it: one press a test.
// Without a checkpoint confirm (true) and back (false) both begin anew.
class TitleMenuChoiceWithoutCheckpoint : public TitleMenuChoiceTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(TitleMenuChoiceWithoutCheckpoint, EitherPressBeginsAnew)
{
    ExpectNoCheckpoint();
    Choose();
    if (GetParam())
        screen.PressConfirm();
    else
        screen.PressBack();
    EXPECT_EQ("Prologue", Target());
    EXPECT_FALSE(std::filesystem::exists(plain));
}

INSTANTIATE_TEST_SUITE_P(Presses, TitleMenuChoiceWithoutCheckpoint, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& press) { return press.param ? "Confirm" : "Back"; });

TEST_F(TitleMenuChoiceTest, ACheckpointGoesOnAndTheStoreRewritesItselfUnderThePlainPath)
{
    WriteCheckpoint();
    Choose();
    screen.PressConfirm();
    EXPECT_EQ("Campaign", Target());
    EXPECT_TRUE(std::filesystem::exists(plain));
    EXPECT_EQ(plain, GameDataStore::Instance()->currentPath->ToUTF8());
    EXPECT_EQ("checkpoint", GameDataStore::Instance()->GetString(Str("marker"))->ToUTF8());
}

TEST_F(TitleMenuChoiceTest, StartingOverLoadsTheCheckpointAndBeginsAnew)
{
    WriteCheckpoint();
    Choose();
    screen.PressBack();
    EXPECT_EQ("Prologue", Target());
    EXPECT_EQ("checkpoint", GameDataStore::Instance()->GetString(Str("marker"))->ToUTF8());
}

TEST_F(TitleMenuChoiceTest, OnlyTheChoiceAtTheFrontOfTheFocusListAnswersAndItLeavesTheListWhenDisabled)
{
    TitleMenuChoice* choice = Choose();
    EXPECT_EQ(choice, PointerPicker::GetFocus());
    EXPECT_TRUE(PointerPicker::FocusClaimed);
    TessalyEngine::GameObject* other = New("Dialog");
    PointerPicker::PushFocus(other);
    screen.PressConfirm();
    EXPECT_EQ("", Target());
    PointerPicker::RemoveFocus(other);
    choice->SetEnabled(false);
    EXPECT_EQ(nullptr, PointerPicker::GetFocus());
    screen.PressConfirm();
    EXPECT_EQ("", Target());
}
} // namespace
} // namespace Game
