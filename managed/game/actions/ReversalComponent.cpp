#include "managed/game/actions/ReversalComponent.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(ReversalComponent, TessalyEngine::PravixBehaviour) {}
