#include "managed/game/state/HitReportRules.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(KindHitsMarkedRoundsRule, Game::ConditionRule) {}
GAME_CLASS(KindHitsMarkedEveryRoundRule, Game::ConditionRule) {}
GAME_CLASS(HitMarkedEveryRoundRule, Game::ConditionRule) {}
GAME_CLASS(KindNeverHitsMarkedRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

namespace
{
// A round is judged in the first check of the next: a round that ended without a hit fails the goal.
void JudgeRound(ConditionRule* goal, int32_t round, int32_t& lastRound, bool& hitThisRound)
{
    if (round == lastRound)
        return;
    if (!hitThisRound)
        goal->achievable = false;
    hitThisRound = false;
    lastRound = round;
}
} // namespace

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
    if (completed)
        return GetDescription();
    return ProgressLine(GetDescription(), count, target);
}

String* KindHitsMarkedRoundsRule::GetDescription()
{
    return Replace(ReplaceNumber(GetText(), target), GoalTexts::KindPlaceholder(), GetUnitKindName(subject));
}

void KindHitsMarkedEveryRoundRule::ReportHit(GridUnit* unit, GridUnit* hit)
{
    if (*GetMemberName(unit)->ToLowerInvariant() == *subject->ToLowerInvariant() && IsMarked(hit))
        hitThisRound = true;
}

void KindHitsMarkedEveryRoundRule::Check()
{
    JudgeRound(this, Round(), lastRound, hitThisRound);
}

String* KindHitsMarkedEveryRoundRule::GetProgressText()
{
    return StatusLine(GetDescription(), hitThisRound);
}

String* KindHitsMarkedEveryRoundRule::GetDescription()
{
    return Replace(GetText(), GoalTexts::KindPlaceholder(), GetUnitKindName(subject));
}

void HitMarkedEveryRoundRule::ReportHit(GridUnit* hit)
{
    if (IsMarked(hit))
        hitThisRound = true;
}

void HitMarkedEveryRoundRule::Check()
{
    JudgeRound(this, Round(), lastRound, hitThisRound);
}

void KindNeverHitsMarkedRule::ReportHit(String* name)
{
    if (*subject->ToLowerInvariant() == *name->ToLowerInvariant())
        achievable = false;
}

String* KindNeverHitsMarkedRule::GetDescription()
{
    return Replace(GetText(), GoalTexts::ItemPlaceholder(), LocalizedSubject(subject));
}
} // namespace Game
