#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/EndingSequence.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

TEST(EndingSequencePoints, TheStagesPenaltyTakesTheBonusFractionRoundingHalvesToEven)
{
    struct Case
    {
        int32_t value;
        float bonus;
        int32_t points;
    };
    for (const Case& c :
         {Case{10, 0.5f, 15}, Case{10, 0.25f, 12}, Case{10, 0.35f, 14}, Case{10, 0.0f, 10}, Case{0, 0.5f, 0}})
        EXPECT_EQ(c.points, EndingSequence::PointsFor(c.value, c.bonus)) << c.value << " at " << c.bonus;
}

// A panel that hides itself at the start; the test shows it as the play scene would.
class EndingSequenceTest : public ::testing::Test
{
protected:
    GameTestWorld world;
    PlayerProfile* profile = PlayerProfile::Instance();
    EndingSequence* ending = nullptr;

    EndingSequenceTest()
    {
        // The completed entries are the game's statics, which other tests fill.
        ContentDatabase::CompletedEntries()->Clear();
        profile->stagePenalties->Clear();
        profile->stagePenalties->Add(7);
        profile->stagePenalties->Add(30);
        profile->SetCounter(100);
        GameObject* panel = pravix::NewObject<GameObject>(Str("Ending"));
        ending = panel->AddComponent<EndingSequence>();
        ending->revealObject = pravix::NewObject<GameObject>(Str("Reveal"));
        ending->fadeWidget = pravix::NewObject<GameObject>(Str("Fade"))->AddComponent<KiteSprite>();
        ending->pointsLabel = pravix::NewObject<GameObject>(Str("Points"))->AddComponent<UILabel>();
        ending->slotLabel = pravix::NewObject<GameObject>(Str("Slot"))->AddComponent<UILabel>();
        world.Step(2);
    }

    // Shown, then stepped to the reveal; the fade's alpha in the reveal's frame.
    float ShowUntilReveal()
    {
        EXPECT_FALSE(ending->GetGameObject()->GetActiveSelf()) << "hidden once the scene started";
        ending->GetGameObject()->SetActive(true);
        world.Step(1);
        EXPECT_FALSE(ending->revealObject->GetActiveSelf());
        EXPECT_EQ(100, profile->GetCounter()) << "nothing taken before the reveal";
        float alpha = 0.0f;
        EXPECT_TRUE(world.StepUntil(
            [&]
            {
                alpha = ending->fadeWidget->GetColor().a;
                return ending->revealObject->GetActiveSelf();
            },
            2000));
        return alpha;
    }
};

TEST_F(EndingSequenceTest, AfterTheFadeTheStageLineShowsAndItsPenaltyLeavesTheCounter)
{
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 1);
    EXPECT_GT(ShowUntilReveal(), 0.95f) << "black by the reveal";
    EXPECT_EQ(70, profile->GetCounter());
    EXPECT_EQ(0u, Text(ending->pointsLabel).rfind("+ 30 ", 0)) << Text(ending->pointsLabel);
    const std::string line = Text(ending->slotLabel);
    EXPECT_NE(std::string::npos, line.find(" 1 - ")) << line;
    // Numbered as every other screen numbers its battles: no leading zero.
    EXPECT_EQ(" 1", line.substr(line.size() - 2)) << "no entry completed yet: " << line;
}

TEST_F(EndingSequenceTest, TheFirstStageShowsItsFixedLineAndStillPaysItsPenalty)
{
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 0);
    ShowUntilReveal();
    EXPECT_EQ(EndingSequence::FirstStageKey()->ToUTF8(), Text(ending->slotLabel))
        << "this world's tables lack the text";
    EXPECT_EQ(93, profile->GetCounter());
}

// The panel's button reaches Leave by its message, as a tap on it sends it; the ending's scroll comes next.
TEST_F(EndingSequenceTest, ThePanelsButtonMessageLeavesForTheEndingScene)
{
    SceneLoader::targetScene = nullptr;
    ShowUntilReveal();
    ending->GetGameObject()->SendMessage(pravix::Str("Leave"), pravix::BoxValue(0), TessalyEngine::kRequireReceiver);
    ASSERT_NE(SceneLoader::targetScene.Get(), nullptr);
    EXPECT_EQ("Ending", SceneLoader::targetScene->ToUTF8());
    SceneLoader::targetScene = nullptr;
}
} // namespace
} // namespace Game
