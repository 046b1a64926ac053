#include "managed/game/services/EscortOrder.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(EscortOrder, TessalyEngine::PravixBehaviour) {}
