#include "managed/game/effects/PermanentMarkerCEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(PermanentMarkerCEffect, Game::UnitEffectBase) {}
