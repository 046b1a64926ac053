#include "managed/game/effects/PermanentMarkerEEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(PermanentMarkerEEffect, Game::UnitEffectBase) {}
