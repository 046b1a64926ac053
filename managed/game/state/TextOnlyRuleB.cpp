#include "managed/game/state/TextOnlyRuleB.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(TextOnlyRuleB, Game::ConditionRule) {}
