#include "managed/game/state/BattleFlagRules.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(NoEventFlagRule, Game::ConditionRule) {}
GAME_CLASS(FirstStageRule, Game::ConditionRule) {}
GAME_CLASS(TextOnlyRule, Game::ConditionRule) {}
GAME_CLASS(TextOnlyRuleB, Game::ConditionRule) {}

namespace Game
{
void NoEventFlagRule::Check()
{
    if (GameStateHub::Instance()->eventFlag)
        achievable = false;
}

void FirstStageRule::Check()
{
    if (GameStateHub::Instance()->firstStage && !completed)
        SetCompleted(true);
}

pravix::String* FirstStageRule::GetDescription()
{
    return Replace(GetText(), GoalTexts::PlayerPlaceholder(), PlayerProfile::GetOwnName());
}
} // namespace Game
