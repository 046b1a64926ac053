#include "managed/game/services/CountdownMarker.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(CountdownMarker, TessalyEngine::PravixBehaviour) {}
