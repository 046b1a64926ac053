#include "managed/game/effects/PermanentMarkerHEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(PermanentMarkerHEffect, Game::UnitEffectBase) {}
