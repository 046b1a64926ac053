#include "managed/game/effects/TaggedUnitBlastEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(TaggedUnitBlastEffect, Game::UnitEffectBase) {}
