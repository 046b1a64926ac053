#include "managed/game/state/CollectByRoundRule.h"
#include "managed/game/core/TextJoin.h"

#include <algorithm>

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(CollectByRoundRule, Game::ConditionRule) {}

namespace Game
{
void CollectByRoundRule::ReportCollected(pravix::String* name)
{
    if (*name == *subject)
        SetCompleted(true);
}

void CollectByRoundRule::Check()
{
    if (limit < Round())
        achievable = false;
}

pravix::String* CollectByRoundRule::GetProgressText()
{
    if (completed || !achievable)
        return GetDescription();
    return JoinTexts({GetDescription(), GoalTexts::Separator(), pravix::Int32::ToString(std::max(0, limit - Round())),
                      GoalTexts::RoundsLeftSuffix()});
}

pravix::String* CollectByRoundRule::GetDescription()
{
    return Replace(Replace(GetText(), GoalTexts::SubjectPlaceholder(), subject), GoalTexts::LimitPlaceholder(),
                   pravix::Int32::ToString(limit));
}
} // namespace Game
