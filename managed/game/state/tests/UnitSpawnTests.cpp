#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Object.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/ItemKind.h"
#include "managed/game/services/PointSequence.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextAssetLoader.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/RoundActor.h"
#include "managed/game/state/SpawnPoint.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/atlas/KiteSpriteData.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

// A board with party unit a, a layout with spawn points West (0, 2) and East (4, 2), and the listed unit
// "Grunt" of the fixture's prefabs as content index 0.
class UnitSpawn : public ::testing::Test, public BattleFixture
{
protected:
    UnitSpawn()
    {
        pravix::NewObject<GameObject>(EffectSpawner::MarkerParentName());
        Draw({
            ".....",
            ".....",
            "..a..",
        });
        auto* root = pravix::NewObject<GameObject>(pravix::Str("Units"));
        root->AddComponent<KitePanel>();
        hub->markerTransform = root->GetTransform();
        board->currentLayout = pravix::NewObject<GameObject>(pravix::Str("Layout"))->AddComponent<BoardLayout>();
        west = Point("West", Vector2(0, 2));
        east = Point("East", Vector2(4, 2));
        lists = GameContentLists::Instance();
        lists->unitNames = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
        lists->unitNames->Add(pravix::Str("Grunt"));
        lists->flaggedIndices = pravix::NewObject<pravix::List<int32_t>>();
        lists->markedUnits->Clear();
        world.Step();
    }
    ~UnitSpawn() override { lists->markedUnits->Clear(); }

    SpawnPoint* Point(const char* name, Vector2 cell)
    {
        auto* point = pravix::NewObject<GameObject>(pravix::Str(name))->AddComponent<SpawnPoint>();
        point->gridPosition = cell;
        point->flags->Add(0);
        auto* stand = pravix::NewObject<GameObject>(pravix::Str("Stand"))->GetTransform();
        stand->SetPosition(Vector3(cell.x, cell.y, 0));
        point->standPoints->Add(stand);
        board->currentLayout->spawnPoints->Add(point);
        return point;
    }

    void Run(pravix::Routine routine)
    {
        lists->StartCoroutine(routine.Get());
        world.Step(30);
    }

    pravix::Ref<SpawnPoint> west;
    pravix::Ref<SpawnPoint> east;
    pravix::Ref<GameContentLists> lists;
    LogCapture log;
};

TEST_F(UnitSpawn, AListedUnitComesInAtItsPointSetUpMarkedAndLastInTheTurnOrder)
{
    Run(lists->MakeListedUnitRoutine(0, pravix::Str("East"), 3, true));
    ASSERT_EQ(lists->markedUnits->Count(), 1);
    GridUnit* grunt = (*lists->markedUnits)[0];
    EXPECT_EQ(hub->units->Count(), 2);
    EXPECT_EQ(Unit(1), grunt);
    EXPECT_EQ(grunt->GetGroup(), 1);
    EXPECT_EQ(grunt->contentIndex, 0);
    EXPECT_EQ(grunt->GetGameObject()->GetName()->ToUTF8(), "Grunt");
    EXPECT_EQ(grunt->GetTransform()->GetParent(), hub->markerTransform.Get());
    EXPECT_TRUE(TessalyEngine::Object::IsAlive(grunt->healthBar));
    EXPECT_EQ(grunt->GetInfo()->health, 12);
    EXPECT_EQ(grunt->cellX, 4);
    EXPECT_EQ(Cell(4, 2)->occupant.Get(), grunt->GetGameObject());
    EXPECT_EQ(Cell(4, 2)->kind, GridCell::kOccupied);
    EXPECT_EQ((*east->flags)[0], 3);

    // In line it stands behind the party in the turn order and is not marked.
    Run(lists->MakeListedUnitInLineRoutine(0, pravix::Str("West"), 0));
    EXPECT_EQ(hub->units->Count(), 3);
    EXPECT_EQ(Unit(1)->cellX, 0);
    EXPECT_EQ(lists->markedUnits->Count(), 1);
    EXPECT_EQ((*west->flags)[0], 0);
}

TEST_F(UnitSpawn, AMissingSpawnPointIsLoggedAndSpawnsNothing)
{
    ExpectLoggedLine("North: no spawn point of that name");
    Run(lists->MakeListedUnitRoutine(0, pravix::Str("North"), 3, true));
    EXPECT_TRUE(log.Contains("North: no spawn point of that name"));
    EXPECT_EQ(hub->units->Count(), 1);
    EXPECT_EQ(lists->markedUnits->Count(), 0);
}

TEST_F(UnitSpawn, AGroupComesInOneAfterAnotherAFlaggedOneInLine)
{
    lists->unitNames->Add(pravix::Str("Grunt"));
    lists->flaggedIndices->Add(1);
    auto* indices = pravix::NewObject<pravix::List<int32_t>>();
    indices->Add(1);
    indices->Add(0);
    Run(lists->MakeSpawnRoutine(pravix::Str("West"), indices, 2, false));
    ASSERT_EQ(hub->units->Count(), 3);
    EXPECT_EQ(Unit(1)->contentIndex, 1);
    EXPECT_EQ(Unit(2)->contentIndex, 0);
    EXPECT_EQ(lists->markedUnits->Count(), 1);
    EXPECT_EQ((*west->flags)[0], 2);
}

TEST_F(UnitSpawn, AWaveUsesTheSpawnPointNearestEachPlannedCellTheFirstOfEquals)
{
    auto* wave = pravix::NewObject<PointSequence>(pravix::Str("Wave"));
    wave->ids->Add(0);
    wave->points->Add(Vector2(2, 2));
    // The fixture has no point table to load: the scene's loader holds the wave itself.
    auto* loader = pravix::NewObject<GameObject>(pravix::Str("Loader"))->AddComponent<TextAssetLoader>();
    loader->pointSequences->Set(pravix::Str("Wave"), wave);
    Run(lists->MakeSpawnFromTableRoutine(pravix::Str("Wave")));
    ASSERT_EQ(lists->markedUnits->Count(), 1);
    EXPECT_EQ((*lists->markedUnits)[0]->cellX, 0);
    EXPECT_EQ((*west->flags)[0], GameContentLists::kWaveKind);
}

TEST_F(UnitSpawn, ASecondGroupUnitJoinsThePartyWithoutAMemberFacingAsTold)
{
    lists->secondNames = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
    lists->secondNames->Add(pravix::Str("Helper"));
    west->entryByte = 7;
    Run(lists->MakeSpawnUnitRoutine(0, pravix::Str("West"), true, 5, std::nullopt, false, true));
    ASSERT_EQ(hub->units->Count(), 2);
    EXPECT_EQ(hub->partySize, 2);
    GridUnit* helper = Unit(1);
    EXPECT_EQ(helper->GetGameObject()->GetName()->ToUTF8(), "Helper");
    EXPECT_EQ(helper->memberId, GridUnit::kMemberlessId);
    EXPECT_EQ(helper->GetGroup(), 0);
    EXPECT_EQ(helper->cellX, 0);
    EXPECT_EQ(helper->GetTransform()->GetLocalScale().x, -1.0f);
    EXPECT_EQ((*west->flags)[0], 2);
    EXPECT_EQ(west->entryByte, 0);
    EXPECT_EQ(lists->markedUnits->Count(), 0);
}

TEST_F(UnitSpawn, ARosterMemberJoinsAtThePartysFrontWithTheIdItsPrefabNames)
{
    auto* object = pravix::NewObject<GameObject>(pravix::Str("Member"));
    auto* member = object->AddComponent<TeamMember>();
    member->memberName = pravix::Str("Ada");
    member->trait = object->AddComponent<TraitDefinition>();
    member->trait->baseMax = 9;
    member->trait->spritePrefix = pravix::Str("ada");
    member->trait->atlas = object->AddComponent<KiteAtlas>();
    for (const char* frame : {"member-ada_appear_00", "member-ada_rest_00"})
    {
        auto* data = pravix::NewObject<KiteSpriteData>();
        data->name = pravix::Str(frame);
        member->trait->atlas->spriteList->Add(data);
    }
    member->actor = pravix::NewObject<GameObject>(pravix::Str("Scout"))->AddComponent<ActorDefinition>();
    member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
    member->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    Run(lists->MakeSpawnMemberRoutine(member, pravix::Str("East"), false, 5, std::nullopt, true, false));
    ASSERT_EQ(hub->units->Count(), 2);
    EXPECT_EQ(hub->partySize, 2);
    GridUnit* joined = Unit(0);
    EXPECT_EQ(joined->GetGameObject()->GetName()->ToUTF8(), "Ada");
    EXPECT_EQ(joined->member.Get(), member);
    EXPECT_EQ(joined->memberId, static_cast<int32_t>(UnitId::Scout));
    EXPECT_EQ(joined->GetInfo()->health, 9);
    EXPECT_EQ(joined->cellX, 4);
    EXPECT_EQ(east->entryByte, 5);
    EXPECT_EQ(joined->GetTransform()->GetLocalScale().x, 1.0f);
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST_F(UnitSpawn, ARoundActorSpawnsItsChoiceEachRoundItsPointIsFree)
{
    lists->unitNames->Add(pravix::Str("Grunt"));
    auto* actor = pravix::NewObject<GameObject>(pravix::Str("Reinforcer"))->AddComponent<RoundActor>();
    actor->pointName = pravix::Str("East");
    actor->choices->Add(1);
    actor->StartCoroutine(actor->RunRound().Get());
    world.Step(30);
    ASSERT_EQ(hub->units->Count(), 2);
    GridUnit* first = Unit(1);
    EXPECT_EQ(first->contentIndex, 1);

    // Its first unit still stands on the point: a second there would take that unit's cell from it.
    actor->StartCoroutine(actor->RunRound().Get());
    world.Step(30);
    EXPECT_TRUE(log.Contains("RoundActor: a unit stands on the spawn point East"));
    ASSERT_EQ(hub->units->Count(), 2);
    EXPECT_EQ(Cell(4, 2)->occupant.Get(), first->GetGameObject());

    first->PlaceOnCell(3, 2);
    actor->StartCoroutine(actor->RunRound().Get());
    world.Step(30);
    ASSERT_EQ(hub->units->Count(), 3);
    EXPECT_EQ(Unit(2)->contentIndex, 1);
    EXPECT_EQ(Cell(3, 2)->occupant.Get(), first->GetGameObject());
}
} // namespace
} // namespace Game
