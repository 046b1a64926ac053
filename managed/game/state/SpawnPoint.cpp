#include "managed/game/state/SpawnPoint.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/Route.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(SpawnPoint, TessalyEngine::PravixBehaviour) {}

namespace Game
{
SpawnPoint::SpawnPoint()
    : standPoints(pravix::NewObject<pravix::List<pravix::Ref<TessalyEngine::Transform>>>()),
      flags(pravix::NewObject<pravix::List<int32_t>>())
{
}

bool SpawnPoint::ShowsPortal()
{
    return TessalyEngine::Object::IsAlive(portal) && !flags->Contains(kHiddenFlagA) && !flags->Contains(kHiddenFlagB);
}

pravix::Routine SpawnPoint::MakeEntryRoutine(GridUnit* unit, std::optional<TessalyEngine::Vector2> destination, bool)
{
    // A point that carries a route brings the unit in along it; the spawner keeps the camera to itself.
    if (Route* route = GetComponent<Route>())
    {
        co_yield route->StartCoroutine(route->MakeEnterRoutine(unit, destination, false).Get());
        co_return;
    }
    unit->PlaceOnCell(gridPosition.x, gridPosition.y);
    unit->view->SetWidgetsEnabled(true);
    co_return;
}
} // namespace Game
