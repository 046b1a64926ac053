#include "managed/game/content/EmptySceneBehaviour.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(EmptySceneBehaviour, TessalyEngine::PravixBehaviour) {}
