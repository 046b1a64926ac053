#include "managed/game/state/RouteWaypoint.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(RouteWaypoint, TessalyEngine::PravixBehaviour) {}
