#include "managed/game/screens/dialogue/DialogueEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(DialogueEffect, TessalyEngine::PravixBehaviour) {}
