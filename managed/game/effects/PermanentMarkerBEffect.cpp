#include "managed/game/effects/PermanentMarkerBEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(PermanentMarkerBEffect, Game::UnitEffectBase) {}
