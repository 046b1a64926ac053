#include "managed/game/effects/AttackBoostEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(AttackBoostEffect, Game::UnitEffectBase) {}
