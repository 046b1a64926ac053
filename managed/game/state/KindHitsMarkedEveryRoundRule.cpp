#include "managed/game/state/KindHitsMarkedEveryRoundRule.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/RoundHitJudging.h"

GAME_CLASS(KindHitsMarkedEveryRoundRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void KindHitsMarkedEveryRoundRule::ReportHit(GridUnit* unit, GridUnit* hit)
{
    if (*GetMemberName(unit)->ToLowerInvariant() == *subject->ToLowerInvariant() && IsMarked(hit))
        hitThisRound = true;
}

void KindHitsMarkedEveryRoundRule::Check()
{
    RoundHitJudging::JudgeRound(this, Round(), lastRound, hitThisRound);
}

String* KindHitsMarkedEveryRoundRule::GetProgressText()
{
    return StatusLine(GetDescription(), hitThisRound);
}

String* KindHitsMarkedEveryRoundRule::GetDescription()
{
    return Replace(GetText(), GoalTexts::KindPlaceholder(), GetUnitKindName(subject));
}
} // namespace Game
