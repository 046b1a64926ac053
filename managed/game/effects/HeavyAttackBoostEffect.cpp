#include "managed/game/effects/HeavyAttackBoostEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(HeavyAttackBoostEffect, Game::UnitEffectBase) {}
