#include "managed/game/effects/DamageThresholdGoalEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(DamageThresholdGoalEffect, Game::DamageThresholdEffect) {}
