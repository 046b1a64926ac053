#include "managed/game/state/CounterARule.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(CounterARule, Game::ConditionRule) {}

namespace Game
{
void CounterARule::Check()
{
    if (GameStateHub::Instance()->counterA == target)
        SetCompleted(true);
}
} // namespace Game
