#include "managed/game/state/FirstStageRule.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(FirstStageRule, Game::ConditionRule) {}

namespace Game
{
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
