#include "managed/game/effects/PermanentMarkerAEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(PermanentMarkerAEffect, Game::UnitEffectBase) {}
