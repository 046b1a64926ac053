#include "managed/game/effects/MarkerBehaviour.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(MarkerBehaviour, TessalyEngine::PravixBehaviour) {}
