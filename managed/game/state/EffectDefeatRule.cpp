#include "managed/game/state/EffectDefeatRule.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(EffectDefeatRule, Game::ConditionRule) {}
