#include "managed/game/state/AreaEffectRule.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(AreaEffectRule, Game::ConditionRule) {}
