#include "managed/game/effects/DamageThresholdAuraEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(DamageThresholdAuraEffect, Game::DamageThresholdEffect) {}
