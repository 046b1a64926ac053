#include "managed/game/state/ReachPointByRoundRule.h"

#include <algorithm>

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(ReachPointByRoundRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void ReachPointByRoundRule::Check()
{
    if (limit < Round())
        achievable = false;
}

String* ReachPointByRoundRule::GetProgressText()
{
    return ProgressUntilMet(std::max(limit - Round() + 1, 0), limit);
}

String* ReachPointByRoundRule::GetDescription()
{
    return ReplaceNumber(Replace(GetText(), GoalTexts::SubjectPlaceholder(), subject), limit);
}
} // namespace Game
