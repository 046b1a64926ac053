#include "managed/game/state/CollectByRoundRule.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(CollectByRoundRule, Game::ConditionRule)
{
    c.Field("subject", &Game::CollectByRoundRule::subject);
    c.Field("limit", &Game::CollectByRoundRule::limit);
}

namespace Game
{
void CollectByRoundRule::ReportCollected(pravix::String* name)
{
    if (*name == *subject)
        SetCompleted(true);
}
} // namespace Game
