#include "managed/game/state/NoEventFlagRule.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(NoEventFlagRule, Game::ConditionRule) {}

namespace Game
{
void NoEventFlagRule::Check()
{
    if (GameStateHub::Instance()->eventFlag)
        achievable = false;
}
} // namespace Game
