#include "managed/game/actions/TwinCueStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BurdenStrikeNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(TwinCueStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine TwinCueStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Sound(FirstCue(), 0.6f, 1.0f, 0.67f);
    Steps::Sound(SecondCue(), 0.6f, 1.0f, 0.76f);
    Steps::Animation(this, BurdenStrikeNames::JabAnimation(), true);
    co_yield Steps::WaitForFrame(this, 7);
    pravix::Ref<ActionResolver> target = strike->target;
    if (strike->dodged)
        co_yield Steps::Evade(this, target);
    else
    {
        Steps::HurtEffectAt(target);
        Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
    }
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
