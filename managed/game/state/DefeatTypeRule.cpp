#include "managed/game/state/DefeatTypeRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(DefeatTypeRule, Game::ConditionRule) {}
