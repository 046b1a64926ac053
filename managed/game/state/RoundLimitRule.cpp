#include "managed/game/state/RoundLimitRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(RoundLimitRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void RoundLimitRule::Check()
{
    if (limit < Round())
        achievable = false;
}

String* RoundLimitRule::GetProgressText()
{
    if (completed)
        return GetDescription();
    String* rounds =
        JoinTexts({pravix::Int32::ToString(Round()), GoalTexts::Divider(), pravix::Int32::ToString(limit)});
    return GetText()->Replace(GoalTexts::NumberPlaceholder(), rounds);
}
} // namespace Game
