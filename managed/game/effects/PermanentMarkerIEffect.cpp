#include "managed/game/effects/PermanentMarkerIEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(PermanentMarkerIEffect, Game::UnitEffectBase) {}
