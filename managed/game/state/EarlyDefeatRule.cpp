#include "managed/game/state/EarlyDefeatRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(EarlyDefeatRule, Game::ConditionRule) {}

namespace Game
{
void EarlyDefeatRule::Check()
{
    if (Round() > 2)
        achievable = false;
    else if (GameStateHub::Instance()->defeatCount > 0)
        SetCompleted(true);
}
} // namespace Game
