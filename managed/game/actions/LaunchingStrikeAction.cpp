#include "managed/game/actions/LaunchingStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"

GAME_CLASS(LaunchingStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine LaunchingStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    ActionSteps::Sound(CastSoundA(), 0.6f, 1.0f, 0.87f);
    ActionSteps::Sound(CastSoundB(), 0.6f, 1.0f, 1.02f);
    ActionSteps::Animation(this, ActionAnimation(), true);
    co_yield ActionSteps::WaitForFrame(this, kHitFrame);
    co_yield StartCoroutine(ActionSteps::EvadableStrike(this, strike, damageFactor).Get());
    if (!strike->dodged)
        co_yield StartCoroutine(MakeKnockbackRoutine(strike->target, knockbackCells).Get());
    co_yield ActionSteps::WaitForEnd(this);
}
} // namespace Game
