#include "managed/game/services/StickCameraPan.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(StickCameraPan, TessalyEngine::PravixBehaviour) {}
