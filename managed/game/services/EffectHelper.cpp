#include "managed/game/services/EffectHelper.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(EffectHelper, TessalyEngine::PravixBehaviour) {}
