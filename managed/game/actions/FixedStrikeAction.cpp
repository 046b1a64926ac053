#include "managed/game/actions/FixedStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(FixedStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine FixedStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SureBlow(this, CastAnimation());
}
} // namespace Game
