#include "managed/game/state/ConditionRule.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(ConditionRule, pravix::Object)
{
    c.Field("key", &Game::ConditionRule::key);
    c.Field("reward", &Game::ConditionRule::reward);
    c.Field("completed", &Game::ConditionRule::completed);
    c.Field("achievable", &Game::ConditionRule::achievable);
    c.Field("closed", &Game::ConditionRule::closed);
}

namespace Game
{
void ConditionRule::SetCompleted(bool value)
{
    completed = value;
}
} // namespace Game
