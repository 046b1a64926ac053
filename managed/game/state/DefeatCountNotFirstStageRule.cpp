#include "managed/game/state/DefeatCountNotFirstStageRule.h"

#include <algorithm>

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(DefeatCountNotFirstStageRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void DefeatCountNotFirstStageRule::Check()
{
    if (GameStateHub::Instance()->firstStage)
        achievable = false;
    else if (GameStateHub::Instance()->defeatCount >= target)
        SetCompleted(true);
}

String* DefeatCountNotFirstStageRule::GetProgressText()
{
    if (completed || !achievable)
        return GetDescription();
    return ProgressLine(GetDescription(), std::min(GameStateHub::Instance()->defeatCount, target), target);
}

String* DefeatCountNotFirstStageRule::GetDescription()
{
    return Replace(ReplaceNumber(GetText(), target), GoalTexts::PlayerPlaceholder(), PlayerProfile::GetOwnName());
}
} // namespace Game
