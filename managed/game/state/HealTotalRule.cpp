#include "managed/game/state/HealTotalRule.h"

#include <algorithm>
#include <cstdlib>

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(HealTotalRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void HealTotalRule::ReportHeal(int32_t amount)
{
    total += std::abs(amount);
    if (total >= target)
        SetCompleted(true);
}

String* HealTotalRule::GetProgressText()
{
    return ProgressLine(GetDescription(), std::min(total, target), target);
}
} // namespace Game
