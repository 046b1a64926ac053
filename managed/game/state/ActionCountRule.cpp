#include "managed/game/state/ActionCountRule.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(ActionCountRule, Game::ConditionRule) {}
