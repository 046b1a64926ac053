#include "managed/game/state/ActionCountRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(ActionCountRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void ActionCountRule::Check()
{
    if (GameStateHub::Instance()->actionCount >= target)
        SetCompleted(true);
}

String* ActionCountRule::GetProgressText()
{
    if (completed)
        return GetDescription();
    return ProgressLine(GetDescription(), GameStateHub::Instance()->actionCount, target);
}
} // namespace Game
