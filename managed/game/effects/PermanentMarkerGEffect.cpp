#include "managed/game/effects/PermanentMarkerGEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(PermanentMarkerGEffect, Game::UnitEffectBase) {}
