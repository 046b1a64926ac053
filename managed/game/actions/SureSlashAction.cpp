#include "managed/game/actions/SureSlashAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"

GAME_CLASS(SureSlashAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SureSlashAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield StartCoroutine(ActionSteps::SureBlow(this, AnimationName()).Get());
}
} // namespace Game
