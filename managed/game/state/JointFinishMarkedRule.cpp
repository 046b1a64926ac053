#include "managed/game/state/JointFinishMarkedRule.h"

#include "managed/game/content/ContentDatabase.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(JointFinishMarkedRule, Game::ConditionRule) {}
