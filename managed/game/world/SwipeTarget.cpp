#include "managed/game/world/SwipeTarget.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(SwipeTarget, TessalyEngine::PravixBehaviour) {}
