#include "managed/game/world/CameraDrift.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(CameraDrift, TessalyEngine::PravixBehaviour) {}
