#include "managed/game/battle/TimedChild.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(TimedChild, TessalyEngine::PravixBehaviour) {}
