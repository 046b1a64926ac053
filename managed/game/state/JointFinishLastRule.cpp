#include "managed/game/state/JointFinishLastRule.h"

#include "managed/game/content/ContentDatabase.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(JointFinishLastRule, Game::ConditionRule) {}
