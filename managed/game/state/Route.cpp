#include "managed/game/state/Route.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/RouteWaypoint.h"

GAME_CLASS(Route, TessalyEngine::PravixBehaviour) {}

namespace Game
{
Route::Route()
    : waypoints(pravix::New<pravix::List<pravix::Ref<TessalyEngine::Transform>>>()),
      modes(pravix::New<pravix::List<int32_t>>())
{
}

void Route::Awake()
{
    for (const pravix::Ref<RouteWaypoint>& waypoint : *CollectComponentsInChildren<RouteWaypoint>())
    {
        waypoints->Add(waypoint->GetTransform());
        modes->Add(waypoint->mode);
    }
}

void Route::RefreshModes()
{
    modes->Clear();
    for (const pravix::Ref<RouteWaypoint>& waypoint : *CollectComponentsInChildren<RouteWaypoint>())
        modes->Add(waypoint->mode);
}
} // namespace Game
