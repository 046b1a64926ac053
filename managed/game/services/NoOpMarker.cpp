#include "managed/game/services/NoOpMarker.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(NoOpMarker, TessalyEngine::PravixBehaviour) {}
