#include "managed/game/state/FinisherMarkedRule.h"

#include "managed/game/content/ContentDatabase.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(FinisherMarkedRule, Game::ConditionRule) {}
