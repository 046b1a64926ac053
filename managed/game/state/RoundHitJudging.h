#pragma once
#include <cstdint>

#include "managed/game/state/ConditionRule.h"

namespace Game
{
namespace RoundHitJudging
{
// A round is judged in the first check of the next: a round that ended without a hit fails the goal.
void JudgeRound(ConditionRule* goal, int32_t round, int32_t& lastRound, bool& hitThisRound);
} // namespace RoundHitJudging
} // namespace Game
