#include "managed/game/state/SlotChoice.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(SlotChoice, TessalyEngine::PravixBehaviour) {}
