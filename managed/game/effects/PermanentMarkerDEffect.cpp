#include "managed/game/effects/PermanentMarkerDEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(PermanentMarkerDEffect, Game::UnitEffectBase) {}
