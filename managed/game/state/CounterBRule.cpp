#include "managed/game/state/CounterBRule.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(CounterBRule, Game::ConditionRule) {}
