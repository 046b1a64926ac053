#include "managed/game/actions/SureStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"

GAME_CLASS(SureStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SureStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield StartCoroutine(ActionSteps::SureBlow(this, AnimationName()).Get());
}
} // namespace Game
