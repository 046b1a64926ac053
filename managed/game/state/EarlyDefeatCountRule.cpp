#include "managed/game/state/EarlyDefeatCountRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(EarlyDefeatCountRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void EarlyDefeatCountRule::Check()
{
    if (Round() > 2)
        achievable = false;
    else if (GameStateHub::Instance()->defeatCount >= target)
        SetCompleted(true);
}

String* EarlyDefeatCountRule::GetProgressText()
{
    if (!achievable || completed)
        return GetDescription();
    return ProgressLine(GetDescription(), GameStateHub::Instance()->defeatCount, target);
}
} // namespace Game
