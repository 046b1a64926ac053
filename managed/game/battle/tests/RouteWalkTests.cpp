#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/game/battle/tests/BattleCommandFixture.h"
#include "managed/game/services/EffectHelper.h"
#include "managed/game/state/BoardObject.h"
#include "managed/game/state/Route.h"
#include "managed/game/state/RouteWaypoint.h"
#include "managed/game/state/SpawnPoint.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

// Units walk on and off a one-row board along routes whose waypoints stand left of it, kSpacing apart.
class RouteWalks : public ::testing::Test, public BattleCommandFixture
{
protected:
    // Waypoints at x = -3, -2, -1 board steps (y given per waypoint), each with its mode.
    Route* MakeRoute(const std::vector<int32_t>& modes, std::vector<float> heights = {})
    {
        heights.resize(modes.size(), 0.0f);
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Route"));
        for (size_t i = 0; i < modes.size(); i++)
        {
            auto* waypoint = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Waypoint"));
            waypoint->GetTransform()->SetParent(object->GetTransform(), false);
            waypoint->GetTransform()->SetPosition(
                Vector3((static_cast<float>(i) - static_cast<float>(modes.size())) * kSpacing, heights[i], 0));
            waypoint->AddComponent<RouteWaypoint>()->mode = modes[i];
        }
        return object->AddComponent<Route>();
    }

    // Takes the unit off its cell to stand at the route's first waypoint, its view running at 10 frames.
    GridUnit* OffBoard(int32_t index, Route* route)
    {
        GridUnit* unit = Unit(index);
        GridCell* cell = Cell(unit->cellX, unit->cellY);
        cell->kind = GridCell::kFree;
        cell->occupant = nullptr;
        unit->cellX = -1;
        unit->cellY = -1;
        unit->GetTransform()->SetPosition((*route->waypoints)[0]->GetPosition());
        unit->view->SetFramesPerSecond(10);
        return unit;
    }

    static Vector3 At(GridUnit* unit) { return unit->GetTransform()->GetPosition(); }
    Vector3 CellAt(float x, float y) { return Cell(x, y)->GetTransform()->GetPosition(); }
};

TEST_F(RouteWalks, TheFirstModeDecidesWhereTheUnitShowsUpAndTheWalkEndsOnTheNearestFreeCell)
{
    struct Case
    {
        std::vector<int32_t> modes;
        bool atDestinationAtOnce;
        int32_t firstModeAfter;
    };
    // The walker is of the other side: a warp or an appearance before the last waypoint becomes an appearance.
    for (const Case& c : {Case{{0, 0, 2}, false, 0}, Case{{2, 0, 0}, true, 4}, Case{{4, 0, 0}, true, 4},
                          Case{{0, 2, 0}, true, 4}, Case{{3, 1, 5}, false, 3}})
    {
        SCOPED_TRACE(std::to_string(c.modes[0]) + std::to_string(c.modes[1]) + std::to_string(c.modes[2]));
        Build({"...b#A"});
        Route* route = MakeRoute(c.modes);
        GridUnit* unit = OffBoard(1, route);
        const Vector3 from = At(unit);
        std::optional<Vector3> shownAt;
        ASSERT_GE(Play(route->MakeEnterRoutine(unit, Vector2(3, 0), false), 600, [&] { shownAt = At(unit); }), 0);
        ASSERT_TRUE(shownAt.has_value());
        // The destination is held by another unit: the walk ends on the free cell nearest it.
        const Vector3 end = CellAt(2, 0);
        if (c.atDestinationAtOnce)
            EXPECT_EQ(shownAt->x, end.x);
        else
            EXPECT_NEAR(shownAt->x, from.x, kSpacing / 2) << "it shows up where it stands and sets off";
        EXPECT_EQ((*route->modes)[0], c.firstModeAfter) << "a walk that stops early makes the unit appear";
        EXPECT_EQ(At(unit).x, end.x);
        EXPECT_EQ(unit->cellX, 2);
        EXPECT_EQ(Cell(2, 0)->kind, GridCell::kOccupied);
        EXPECT_EQ(Cell(2, 0)->occupant, unit->GetGameObject());
        ClearDrawn();
    }
}

TEST_F(RouteWalks, AWarpStepMarksItsEffectWithAnEffectHelperAtTheTargetCell)
{
    struct Case
    {
        int32_t walker;
        const char* effect;
    };
    // The other side warps in; the party comes through the gate of the early slots.
    for (const Case& c : {Case{1, "warp"}, Case{0, "gate1"}})
    {
        SCOPED_TRACE(c.effect);
        Build({"a....B"});
        Route* route = MakeRoute({0, 2});
        GridUnit* unit = OffBoard(c.walker, route);
        auto done = std::make_shared<bool>(false);
        hub->StartCoroutine(Watch(hub, route->MakeEnterRoutine(unit, Vector2(2, 0), false), done).Get());
        // Read as soon as the effect shows: it goes once its frames have played.
        std::optional<bool> marked;
        Vector3 at;
        for (int32_t frame = 0; frame < 300 && !*done; frame++)
        {
            world.Step();
            TessalyEngine::Transform* parent = layer->GetTransform();
            for (int32_t i = 0; i < parent->GetChildCount() && !marked; i++)
            {
                TessalyEngine::GameObject* child = parent->GetChild(i)->GetGameObject();
                KiteSprite* sprite = child->GetComponent<KiteSprite>();
                if (child->GetComponent<GridUnit>() != nullptr || sprite == nullptr ||
                    sprite->GetSpriteName() == nullptr ||
                    sprite->GetSpriteName()->ToUTF8().find(c.effect) == std::string::npos)
                    continue;
                marked = child->GetComponent<EffectHelper>() != nullptr;
                at = child->GetTransform()->GetPosition();
            }
        }
        ASSERT_TRUE(*done);
        ASSERT_TRUE(marked.has_value()) << "the walk spawned its effect";
        EXPECT_TRUE(*marked);
        // Just below the cell's point, to within the sprite's snap to whole pixels.
        EXPECT_EQ(at.x, CellAt(2, 0).x);
        EXPECT_NEAR(at.y, CellAt(2, 0).y, 0.05f);
        ClearDrawn();
    }
}

TEST_F(RouteWalks, APartyUnitPassingThroughKeepsItsDestinationAndTakesNoCell)
{
    Build({"a....B"});
    Route* route = MakeRoute({0, 0});
    route->passThrough = true;
    GridUnit* unit = OffBoard(0, route);
    ASSERT_GE(Play(route->MakeEnterRoutine(unit, Vector2(5, 0), false)), 0);
    EXPECT_EQ(At(unit).x, CellAt(5, 0).x) << "it walks onto the held cell";
    EXPECT_EQ(unit->cellX, -1);
    EXPECT_EQ(Cell(5, 0)->occupant, Unit(1)->GetGameObject());
    EXPECT_EQ(Cell(0, 0)->kind, GridCell::kFree);
}

TEST_F(RouteWalks, AStepOfAnUnknownModeMovesNothing)
{
    Build({"a....."});
    // The second waypoint's step would lead up to the raised third one.
    Route* route = MakeRoute({0, 7, 0}, {0, 0, 5 * kSpacing});
    GridUnit* unit = OffBoard(0, route);
    float highest = At(unit).y;
    route->start = Vector2(1, 0);
    auto done = std::make_shared<bool>(false);
    hub->StartCoroutine(Watch(hub, route->MakeEnterRoutine(unit, std::nullopt, false), done).Get());
    for (int32_t frame = 0; frame < 300 && !*done; frame++)
    {
        world.Step();
        highest = std::max(highest, At(unit).y);
    }
    ASSERT_TRUE(*done);
    EXPECT_EQ(unit->cellX, 1);
    EXPECT_EQ(At(unit).x, CellAt(1, 0).x);
    EXPECT_EQ(highest, 0.0f) << "the unit never went toward the raised waypoint";
}

TEST_F(RouteWalks, EveryExitWalksBackToTheFirstWaypointAndLengthensTheModesUntilRefreshed)
{
    Build({"a....."});
    Route* route = MakeRoute({0, 3, 1});
    route->start = Vector2(0, 0);
    GridUnit* unit = Unit(0);
    unit->view->SetFramesPerSecond(10);
    for (int32_t walk = 1; walk <= 2; walk++)
    {
        unit->GetTransform()->SetPosition(CellAt(0, 0));
        ASSERT_GE(Play(route->MakeExitRoutine(unit)), 0);
        EXPECT_EQ(At(unit).x, (*route->waypoints)[0]->GetPosition().x);
        EXPECT_EQ(route->modes->Count(), 3 + walk);
    }
    route->RefreshModes();
    EXPECT_EQ(route->modes->Count(), 3);
    EXPECT_EQ((*route->modes)[2], 1);
}

// The board's own ways in and out: a spawn point and an exit that carry a route walk their units along it.
TEST_F(RouteWalks, ASpawnPointOrAnExitWithARouteWalksItsUnitAlongTheRoute)
{
    Build({"a....."});
    Route* route = MakeRoute({0, 0});
    route->start = Vector2(4, 0);
    SpawnPoint* gate = route->GetGameObject()->AddComponent<SpawnPoint>();
    gate->gridPosition = Vector2(4, 0);
    GridUnit* unit = OffBoard(0, route);
    std::optional<Vector3> setOffFrom;
    ASSERT_GE(Play(gate->MakeEntryRoutine(unit, Vector2(2, 0), true), 600, [&] { setOffFrom = At(unit); }), 0);
    EXPECT_EQ(unit->cellX, 2) << "the destination it was given, not the point's cell";
    EXPECT_EQ(At(unit).x, CellAt(2, 0).x);
    EXPECT_EQ(Cell(2, 0)->occupant, unit->GetGameObject());
    ASSERT_TRUE(setOffFrom.has_value());
    EXPECT_NEAR(setOffFrom->x, (*route->waypoints)[0]->GetPosition().x, kSpacing / 2)
        << "it set off where the route begins";

    route->RefreshModes();
    BoardObject* exit = route->GetGameObject()->AddComponent<BoardObject>();
    exit->gridPosition = Vector2(4, 0);
    unit->GetTransform()->SetPosition(CellAt(4, 0));
    ASSERT_GE(Play(exit->MakeEnterRoutine(unit)), 0);
    EXPECT_EQ(At(unit).x, (*route->waypoints)[0]->GetPosition().x) << "it left by the route";
}
} // namespace
} // namespace Game
