#include "managed/game/effects/ScaledTaggedUnitBlastEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(ScaledTaggedUnitBlastEffect, Game::UnitEffectBase) {}
