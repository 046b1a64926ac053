#include "managed/game/state/BoardObject.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/state/Route.h"

GAME_CLASS(BoardObject, TessalyEngine::PravixBehaviour) {}

namespace Game
{
pravix::Routine BoardObject::MakeEnterRoutine(GridUnit* unit)
{
    // An exit that carries a route takes the unit off the board along it.
    if (Route* route = GetComponent<Route>())
        co_yield route->StartCoroutine(route->MakeExitRoutine(unit).Get());
}
} // namespace Game
