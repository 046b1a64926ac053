#include "managed/game/world/SlotChoice.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(SlotChoice, TessalyEngine::PravixBehaviour) {}
