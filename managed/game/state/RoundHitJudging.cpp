#include "managed/game/state/RoundHitJudging.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace RoundHitJudging
{
void JudgeRound(ConditionRule* goal, int32_t round, int32_t& lastRound, bool& hitThisRound)
{
    if (round == lastRound)
        return;
    if (!hitThisRound)
        goal->achievable = false;
    hitThisRound = false;
    lastRound = round;
}
} // namespace RoundHitJudging
} // namespace Game
