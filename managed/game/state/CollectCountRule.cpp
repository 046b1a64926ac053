#include "managed/game/state/CollectCountRule.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(CollectCountRule, Game::ConditionRule)
{
    c.Field("target", &Game::CollectCountRule::target);
    c.Field("subject", &Game::CollectCountRule::subject);
    c.Field("count", &Game::CollectCountRule::count);
}

namespace Game
{
void CollectCountRule::ReportCollected(pravix::String* name)
{
    if (!name->ToLowerInvariant()->Contains(subject->ToLowerInvariant()))
        return;
    count++;
    if (count >= target)
        SetCompleted(true);
}
} // namespace Game
