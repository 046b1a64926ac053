#include "managed/game/state/KindHitsMarkedRoundsRule.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(KindHitsMarkedRoundsRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void KindHitsMarkedRoundsRule::ReportHit(GridUnit* unit, GridUnit* hit)
{
    if (unit == nullptr || hit == nullptr)
        return;
    // A memberless unit's object name is compared as it stands, so it matches only a lower-case one.
    String* name = unit->memberId == GridUnit::kMemberlessId ? unit->GetGameObject()->GetName()
                                                             : GetMemberName(unit)->ToLowerInvariant();
    const int32_t round = Round();
    if (*name == *subject->ToLowerInvariant() && IsMarked(hit) && lastRound != round)
    {
        lastRound = round;
        count++;
    }
    if (count >= target)
        SetCompleted(true);
}

String* KindHitsMarkedRoundsRule::GetProgressText()
{
    return ProgressUntilMet(count, target);
}

String* KindHitsMarkedRoundsRule::GetDescription()
{
    return Replace(ReplaceNumber(GetText(), target), GoalTexts::KindPlaceholder(), GetUnitKindName(subject));
}
} // namespace Game
