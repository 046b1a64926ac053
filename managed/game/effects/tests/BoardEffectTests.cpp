#include <gtest/gtest.h>

#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/effects/BanishEffect.h"
#include "managed/game/effects/EffectBoard.h"
#include "managed/game/effects/RewindEffect.h"
#include "managed/game/effects/ScaledTaggedUnitBlastEffect.h"
#include "managed/game/effects/TaggedUnitBlastEffect.h"
#include "managed/game/effects/tests/EffectBattle.h"
#include "managed/game/state/CameraController.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;

class BoardEffects : public EffectBattle
{
protected:
    // Every occupied cell holds one standing unit that stands on it, and every standing unit's cell holds it.
    void ExpectBoardConsistent(const char* what)
    {
        ExpectUnitsHoldTheirCells(what);
        int32_t occupied = 0;
        for (int32_t x = -1; x <= 12; x++)
            for (int32_t y = -1; y <= 12; y++)
                occupied += Cell(x, y)->kind == GridCell::kOccupied ? 1 : 0;
        int32_t standing = 0;
        for (int32_t i = 0; i < hub->units->Count(); i++)
            standing += Info((*hub->units)[i])->health > 0 ? 1 : 0;
        EXPECT_EQ(standing, occupied) << what << ": one unit to each occupied cell";
    }

    void Move(GridUnit* unit, int32_t x, int32_t y)
    {
        LeaveCell(unit);
        ASSERT_TRUE(TakeCellNear(unit, TessalyEngine::Vector2(static_cast<float>(x), static_cast<float>(y))));
    }
};

TEST_F(BoardEffects, RewindPutsTwoUnitsThatSwappedBackAndAnyWhoseCellIsTakenBesideIt)
{
    GridUnit* left = Unit("Left", 0, 2, 2);
    GridUnit* right = Unit("Right", 1, 5, 5);
    GridUnit* fallen = Unit("Fallen", 1, 8, 8);
    auto* rewind = Info(left)->AddEffect<RewindEffect>(0, 3, false);
    world.Step();
    Move(left, 9, 9);
    Move(right, 2, 2);
    Move(left, 5, 5);
    Info(fallen)->health = 0;
    LeaveCell(fallen);
    ExpectBoardConsistent("swapped");
    ASSERT_TRUE(RunToEnd(rewind->EndRoutine()));
    EXPECT_EQ(2, left->cellX);
    EXPECT_EQ(2, left->cellY);
    EXPECT_EQ(5, right->cellX);
    EXPECT_EQ(5, right->cellY);
    EXPECT_EQ(GridCell::kFree, Cell(8, 8)->kind) << "a unit that fell meanwhile stays where it is";
    EXPECT_FALSE(Object::IsAlive(rewind));
    ExpectBoardConsistent("rewound");

    GridUnit* late = Unit("Late", 1, 7, 7);
    auto* again = Info(left)->AddEffect<RewindEffect>(0, 3, false);
    world.Step();
    Move(late, 6, 6);
    Move(right, 7, 7);
    GridUnit* newcomer = Unit("Newcomer", 1, 5, 5);
    ASSERT_TRUE(RunToEnd(again->EndRoutine()));
    EXPECT_EQ(5, newcomer->cellX);
    EXPECT_NE(std::make_pair(5.0f, 5.0f), std::make_pair(right->cellX, right->cellY));
    EXPECT_LE(GridBoard::DiagonalDistance({5, 5}, {right->cellX, right->cellY}), 1.5f);
    ExpectBoardConsistent("rewound beside a newcomer");
}

TEST_F(BoardEffects, BanishHidesItsUnitOffTheBoardAndReturnsItNearARandomPointWithinSeven)
{
    {
        GridUnit* unit = Unit("Banished", 0, 3, 4);
        auto* banish = Info(unit)->AddEffect<BanishEffect>(0, 1, true);
        world.Step();
        EXPECT_EQ(GridCell::kFree, Cell(3, 4)->kind);
        EXPECT_EQ(nullptr, Cell(3, 4)->occupant.Get());
        EXPECT_EQ(3, banish->savedX);
        EXPECT_EQ(4, banish->savedY);
        ASSERT_TRUE(Tick(banish, 700)) << "the return pose waits at most its bound";
        EXPECT_FALSE(Object::IsAlive(banish));
        EXPECT_GE(unit->cellX, -4);
        EXPECT_LE(unit->cellX, 10);
        EXPECT_GE(unit->cellY, -3);
        EXPECT_LE(unit->cellY, 11);
        ExpectBoardConsistent("returned");
    }
}
// A summoned unit fades in as it arrives; one that arrives banished stays hidden through that fade until it returns.
TEST_F(BoardEffects, ABanishedUnitStaysHiddenThroughTheFadeItArrivedWith)
{
    GridUnit* unit = Unit("Banished", 1, 3, 4);
    unit->view->FadeIn(0.5f);
    auto* banish = Info(unit)->AddEffect<BanishEffect>(1, 1, true);
    world.Step(30);
    EXPECT_EQ(0.0f, unit->view->sprite->GetAlpha()) << "hidden a second after it arrived";
    ASSERT_TRUE(Tick(banish, 700));
    EXPECT_EQ(1.0f, unit->view->sprite->GetAlpha()) << "shown again once it returned";
}

TEST_F(BoardEffects, TaggedUnitsBlastInTurnStrikingAndPushingThePartyAroundThem)
{
    GridUnit* first = Unit("Volatile01", 1, 5, 5);
    GridUnit* second = Unit("Volatile02", 1, 6, 5);
    for (GridUnit* tagged : {first, second})
    {
        tagged->attackValue = 3;
        tagged->attackValueB = 4;
    }
    GridUnit* near = Unit("Near", 0, 5, 4, 40);
    Cell(5, 2)->kind = 0;
    GridUnit* bearer = Unit("Bearer", 1, 7, 5, 100);
    Info(bearer)->health = 50;
    auto* blast = Info(bearer)->AddEffect<TaggedUnitBlastEffect>(1, 1, false);
    blast->healFraction = 0.1f;
    world.Step();
    ASSERT_TRUE(Tick(blast, 400));
    EXPECT_FALSE(Object::IsAlive(blast));
    EXPECT_EQ(34, Info(near)->health) << "struck by both, 3 each";
    EXPECT_EQ(5, near->cellX);
    EXPECT_EQ(3, near->cellY) << "pushed away from the first until the blocked cell";
    EXPECT_EQ(GridCell::kFree, Cell(5, 4)->kind);
    EXPECT_EQ(nullptr, Cell(5, 4)->occupant.Get());
    EXPECT_EQ(near->GetGameObject(), Cell(5, 3)->occupant.Get());
    const TessalyEngine::Vector3 stand = Cell(5, 3)->GetStandPoint();
    const TessalyEngine::Vector3 at = near->body->GetPosition();
    EXPECT_NEAR(stand.x, at.x, 1e-4f) << "walked to the stand point of its new cell";
    EXPECT_NEAR(stand.y, at.y, 1e-4f);
    EXPECT_EQ(70, Info(bearer)->health) << "healed once by each tagged unit within two cells";
    EXPECT_EQ(0, Info(first)->health);
    EXPECT_EQ(0, Info(second)->health);
    EXPECT_EQ(0, blast->taggedUnits->Count());
}

TEST_F(BoardEffects, ScaledBlastsStrikeWithTheirUnitsRollAndNoTaggedUnitOnlyWaits)
{
    GridUnit* bearer = Unit("Bearer", 1, 9, 9, 100);
    bearer->attackValue = 10;
    bearer->attackValueB = 11;
    auto* idle = Info(bearer)->AddEffect<ScaledTaggedUnitBlastEffect>(1, 1, false);
    world.Step();
    const int32_t start = world.FramesRun();
    ASSERT_TRUE(Tick(idle));
    EXPECT_GE(world.FramesRun() - start, 50) << "a second's wait";

    Unit("Unstable01", 1, 5, 5);
    GridUnit* near = Unit("Near", 0, 4, 5, 40);
    auto* scaled = Info(bearer)->AddEffect<ScaledTaggedUnitBlastEffect>(1, 1, false);
    scaled->damageFactor = 0.5f;
    world.Step();
    ASSERT_TRUE(Tick(scaled, 400));
    EXPECT_EQ(35, Info(near)->health) << "trunc(10 x 0.5)";
    EXPECT_EQ(2, near->cellX) << "pushed two cells";
}
// With a camera on the board, each blast and a banished unit's return wait for the pan to their cell.
TEST_F(BoardEffects, TheCameraPansToEachBlastAndToTheReturnBeforeGoingOn)
{
    auto* camera =
        pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Camera"))->AddComponent<CameraController>();
    camera->viewRoot = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("View Root"));
    TessalyEngine::Transform* root = camera->viewRoot->GetTransform();
    world.Step();
    ASSERT_EQ(camera, CameraController::Instance());

    GridUnit* tagged = Unit("Volatile01", 1, 5, 5);
    tagged->attackValue = 3;
    tagged->attackValueB = 4;
    GridUnit* near = Unit("Near", 0, 5, 4, 40);
    GridUnit* bearer = Unit("Bearer", 1, 9, 9, 100);
    auto* blast = Info(bearer)->AddEffect<TaggedUnitBlastEffect>(1, 1, false);
    world.Step();
    const TessalyEngine::Vector3 blastCell = Cell(5, 5)->GetTransform()->GetPosition();
    const float start = TessalyEngine::Time::GetTime();
    float struckAt = -1;
    TessalyEngine::Vector3 rootWhenStruck;
    bearer->StartCoroutine(blast->RunTurn().Get());
    ASSERT_TRUE(world.StepUntil(
        [&]
        {
            if (struckAt < 0 && Info(near)->health < 40)
            {
                struckAt = TessalyEngine::Time::GetTime() - start;
                rootWhenStruck = root->GetPosition();
            }
            return !Object::IsAlive(blast);
        },
        400));
    EXPECT_GE(struckAt, CameraController::kPanSeconds + 0.1f) << "the pan, then the blast's 0.1 s";
    EXPECT_NEAR(-blastCell.x, rootWhenStruck.x, 1e-3f);
    EXPECT_NEAR(-blastCell.y, rootWhenStruck.y, 1e-3f);

    GridUnit* unit = Unit("Banished", 0, 3, 4);
    auto* banish = Info(unit)->AddEffect<BanishEffect>(0, 1, true);
    world.Step();
    const TessalyEngine::Vector3 before = root->GetPosition();
    ASSERT_TRUE(Tick(banish, 700));
    const TessalyEngine::Vector3 returned =
        Cell(static_cast<int32_t>(unit->cellX), static_cast<int32_t>(unit->cellY))->GetTransform()->GetPosition();
    EXPECT_NEAR(before.x - returned.x, root->GetPosition().x, 1e-3f);
    EXPECT_NEAR(before.y - returned.y, root->GetPosition().y, 1e-3f);
    ExpectBoardConsistent("returned under the camera");
}
} // namespace
} // namespace Game
