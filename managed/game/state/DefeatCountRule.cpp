#include "managed/game/state/DefeatCountRule.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(DefeatCountRule, Game::ConditionRule) {}

namespace Game
{
void DefeatCountRule::Finish()
{
    Check();
    closed = true;
}
} // namespace Game
