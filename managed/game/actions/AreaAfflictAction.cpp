#include "managed/game/actions/AreaAfflictAction.h"

#include "managed/game/actions/AreaAfflictionSteps.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(AreaAfflictAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine AreaAfflictAction::MakeActionRoutine(StrikeRecord*)
{
    return AreaAffliction<SlamHobble>(this, 118, "SlamHobble",
                                      [](AreaAfflictAction* action, SlamHobble* effect)
                                      { effect->movePenalty = action->effectValue; });
}
} // namespace Game
