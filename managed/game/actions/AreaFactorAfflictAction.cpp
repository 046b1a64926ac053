#include "managed/game/actions/AreaFactorAfflictAction.h"

#include "managed/game/actions/AreaAfflictionSteps.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(AreaFactorAfflictAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine AreaFactorAfflictAction::MakeActionRoutine(StrikeRecord*)
{
    return AreaAffliction<FactorAffliction>(this, 119, "FactorAffliction",
                                            [](AreaFactorAfflictAction* action, FactorAffliction* effect)
                                            { effect->powerScale = action->effectFactor; });
}
} // namespace Game
