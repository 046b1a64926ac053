#include "managed/game/uitoolkit/scroll/KiteWrapContent.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteWrapContent, TessalyEngine::PravixBehaviour) {}
