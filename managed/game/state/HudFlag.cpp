#include "managed/game/state/HudFlag.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(HudFlag, TessalyEngine::PravixBehaviour) {}
