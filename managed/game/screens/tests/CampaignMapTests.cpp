#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/CampaignMap.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/SceneLoader.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

// The fixture's stages: 0 offers "Landing" under any name, 1 offers "Ridge" under its own name, 2 "Landing".
class CampaignMapTest : public ::testing::Test
{
protected:
    CampaignMapTest()
    {
        GameDataStore::Instance()->NewGame();
        StageProgress::SetName(Str("Home"), 0);
        SceneLoader::targetScene = nullptr;
        SceneLoader::pendingEntry = nullptr;
    }
    ~CampaignMapTest() override
    {
        ContentDatabase::CompletedEntries()->Clear();
        SceneLoader::pendingEntry = nullptr;
    }

    static void WinTheCurrentStage()
    {
        ContentDatabase::CompletedEntries()->Clear();
        ContentDatabase::CompletedEntries()->Add(StageProgress::GetCurrentIndex() == 1 ? Str("Ridge") : Str("Landing"));
        ContentDatabase::SaveCompletedEntries();
    }

    // Three stages on a route of five points, the stages on points 0, 2 and 4, a point every unit along x.
    CampaignMap* BuildMap()
    {
        auto* object = pravix::NewObject<GameObject>(Str("Campaign Map"));
        object->SetActive(false);
        CampaignMap* map = object->AddComponent<CampaignMap>();
        for (const char* name : {"Home", "Ridge", "Crest"})
        {
            map->stageNames->Add(Str(name));
            map->plates->Add(pravix::NewObject<GameObject>(Str(name))->AddComponent<KiteSprite>());
        }
        for (int32_t i = 0; i < 5; i++)
        {
            auto* point = pravix::NewObject<GameObject>(Str("Point"))->GetTransform();
            point->SetPosition(Vector3(static_cast<float>(i), 0, 0));
            map->routePoints->Add(point);
        }
        for (int32_t point : {0, 2, 4})
            map->stagePoints->Add(point);
        map->marker = pravix::NewObject<GameObject>(Str("Marker"))->GetTransform();
        map->stepSeconds = 0.1f;
        object->SetActive(true);
        return map;
    }

    static std::string Target() { return SceneLoader::targetScene ? SceneLoader::targetScene->ToUTF8() : ""; }
    static std::string Pending()
    {
        return SceneLoader::pendingEntry ? SceneLoader::pendingEntry->GetGameObject()->GetName()->ToUTF8() : "";
    }
    static float MarkerX(CampaignMap* map) { return map->marker->GetPosition().x; }
    static std::string Shade(TessalyEngine::Color c)
    {
        return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
    }
    static std::string PlateShade(CampaignMap* map, int32_t plate) { return Shade((*map->plates)[plate]->GetColor()); }

    GameTestWorld world;
};

TEST_F(CampaignMapTest, WithABattleOfTheStageStillToWinTheMapStaysAndTheMarkerStandsOnIt)
{
    CampaignMap* map = BuildMap();
    world.Step(10);
    EXPECT_EQ(StageProgress::GetCurrentIndex(), 0);
    EXPECT_EQ(MarkerX(map), 0.0f);
    EXPECT_EQ(PlateShade(map, 0), Shade(map->openColor));
    EXPECT_EQ(PlateShade(map, 1), Shade(map->lockedColor));
    EXPECT_EQ(PlateShade(map, 2), Shade(map->lockedColor));
}

// The stage moves on once, names the new stage as the map does, and is on disk: the save made between the
// two battles comes back at the new stage, whose battle the map then opens.
TEST_F(CampaignMapTest, WithEveryBattleOfTheStageWonTheMapMovesOnAndTheMarkerWalksTheRouteThere)
{
    WinTheCurrentStage();
    CampaignMap* map = BuildMap();
    world.Step();
    EXPECT_EQ(StageProgress::GetCurrentIndex(), 1);
    EXPECT_EQ(StageProgress::GetCurrentName()->ToUTF8(), "Ridge");
    EXPECT_LT(MarkerX(map), 1.0f) << "the marker sets out from the stage it left";
    ASSERT_TRUE(world.StepUntil([&] { return MarkerX(map) == 2.0f; }, 60));
    EXPECT_EQ(PlateShade(map, 0), Shade(map->clearedColor));
    EXPECT_EQ(PlateShade(map, 1), Shade(map->openColor));
    EXPECT_EQ(PlateShade(map, 2), Shade(map->lockedColor));

    GameDataStore* store = GameDataStore::Instance();
    pravix::Ref<pravix::String> path = store->currentPath;
    store->NewGame();
    ASSERT_TRUE(store->Load(path));
    EXPECT_EQ(StageProgress::GetCurrentIndex(), 1);
    EXPECT_EQ(StageProgress::GetCurrentName()->ToUTF8(), "Ridge");
    map->OnStagePlate(1);
    EXPECT_EQ(Target(), "Battle");
    EXPECT_EQ(Pending(), "Ridge");
}

// With nothing left to move on to, the last stage won shows cleared and plays its battle again.
TEST_F(CampaignMapTest, TheLastStageWonStaysTheLastAndIsPlayedAgain)
{
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 2);
    WinTheCurrentStage();
    CampaignMap* map = BuildMap();
    world.Step();
    EXPECT_EQ(StageProgress::GetCurrentIndex(), 2);
    EXPECT_EQ(MarkerX(map), 4.0f);
    EXPECT_EQ(PlateShade(map, 2), Shade(map->clearedColor));
    map->OnStagePlate(2);
    EXPECT_EQ(Target(), "Battle");
    EXPECT_EQ(Pending(), "Landing");
}

// A later stage is refused; the open one starts its open battle; an earlier one plays its battle again.
TEST_F(CampaignMapTest, ALockedStageCannotBeStartedAndAClearedOneIsPlayedAgain)
{
    WinTheCurrentStage();
    CampaignMap* map = BuildMap();
    world.Step();
    ASSERT_EQ(StageProgress::GetCurrentIndex(), 1);

    map->OnStagePlate(2);
    EXPECT_EQ(Target(), "");
    EXPECT_EQ(Pending(), "");

    map->OnStagePlate(0);
    EXPECT_EQ(Target(), "Battle");
    EXPECT_EQ(Pending(), "Landing");
    EXPECT_EQ(StageProgress::GetCurrentIndex(), 1) << "playing a cleared stage again keeps the campaign where it is";
}
} // namespace
} // namespace Game
