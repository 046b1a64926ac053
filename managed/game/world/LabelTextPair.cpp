#include "managed/game/world/LabelTextPair.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(LabelTextPair, TessalyEngine::PravixBehaviour) {}
