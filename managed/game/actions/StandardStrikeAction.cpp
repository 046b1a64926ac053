#include "managed/game/actions/StandardStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"

GAME_CLASS(StandardStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine StandardStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    ActionSteps::Sound(SwingSoundA(), 0.4f, 1.0f, 0.09f);
    ActionSteps::Sound(SwingSoundB(), 0.6f, 1.0f, 0.87f);
    ActionSteps::Animation(this, StrikeName(), true);
    co_yield ActionSteps::WaitForFrame(this, kHitFrame);
    co_yield StartCoroutine(ActionSteps::EvadableStrike(this, strike, power).Get());
    co_yield ActionSteps::WaitForEnd(this);
}
} // namespace Game
