#include "managed/game/services/SceneMarker.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(SceneMarker, TessalyEngine::PravixBehaviour) {}
