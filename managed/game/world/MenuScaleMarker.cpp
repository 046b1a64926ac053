#include "managed/game/world/MenuScaleMarker.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(MenuScaleMarker, TessalyEngine::PravixBehaviour) {}
