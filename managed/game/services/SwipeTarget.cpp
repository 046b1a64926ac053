#include "managed/game/services/SwipeTarget.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(SwipeTarget, TessalyEngine::PravixBehaviour) {}
