#include "managed/game/state/HitMarkedEveryRoundRule.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/RoundHitJudging.h"

GAME_CLASS(HitMarkedEveryRoundRule, Game::ConditionRule) {}

namespace Game
{
void HitMarkedEveryRoundRule::ReportHit(GridUnit* hit)
{
    if (IsMarked(hit))
        hitThisRound = true;
}

void HitMarkedEveryRoundRule::Check()
{
    RoundHitJudging::JudgeRound(this, Round(), lastRound, hitThisRound);
}
} // namespace Game
