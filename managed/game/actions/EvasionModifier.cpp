#include "managed/game/actions/EvasionModifier.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(EvasionModifier, TessalyEngine::PravixBehaviour) {}
