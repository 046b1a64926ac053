#include "managed/game/effects/VulnerableEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(VulnerableEffect, Game::UnitEffectBase) {}
