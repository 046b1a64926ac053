#include "managed/game/state/CounterBRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(CounterBRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void CounterBRule::Check()
{
    if (GameStateHub::Instance()->counterB >= target)
        SetCompleted(true);
}

String* CounterBRule::GetProgressText()
{
    if (completed)
        return GetDescription();
    return ProgressLine(GetDescription(), GameStateHub::Instance()->counterB, target);
}
} // namespace Game
