#include "managed/game/tween/TweenEngine.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(TweenEngine, TessalyEngine::PravixBehaviour) {}
