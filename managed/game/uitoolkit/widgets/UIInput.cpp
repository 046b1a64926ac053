#include "managed/game/uitoolkit/widgets/UIInput.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(UIInput, TessalyEngine::PravixBehaviour) {}
