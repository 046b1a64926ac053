#include "managed/game/state/DeselectTarget.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(DeselectTarget, TessalyEngine::PravixBehaviour) {}
