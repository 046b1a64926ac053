#include "managed/game/screens/EmblemDecoration.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(EmblemDecoration, TessalyEngine::PravixBehaviour) {}
