#include "managed/game/state/VulnerableEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(VulnerableEffect, Game::UnitEffectBase) {}
