#include "managed/game/state/StrikeScenePoints.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(StrikeScenePoints, TessalyEngine::PravixBehaviour) {}
