#include "managed/game/state/EffectDefeatMarkedRule.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(EffectDefeatMarkedRule, Game::ConditionRule) {}
