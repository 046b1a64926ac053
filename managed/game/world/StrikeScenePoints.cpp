#include "managed/game/world/StrikeScenePoints.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(StrikeScenePoints, TessalyEngine::PravixBehaviour) {}
