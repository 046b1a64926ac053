#include "managed/game/state/DefeatMarkedWithComponentRule.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(DefeatMarkedWithComponentRule, Game::ConditionRule) {}
