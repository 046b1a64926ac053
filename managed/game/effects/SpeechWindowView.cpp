#include "managed/game/effects/SpeechWindowView.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(SpeechWindowView, TessalyEngine::PravixBehaviour) {}
