#include "managed/game/state/ReachPointRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(ReachPointRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

String* ReachPointRule::GetDescription()
{
    return Replace(GetText(), GoalTexts::SubjectPlaceholder(), subject);
}
} // namespace Game
