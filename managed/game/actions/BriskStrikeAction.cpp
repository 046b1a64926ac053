#include "managed/game/actions/BriskStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BurdenStrikeNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(BriskStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine BriskStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield Steps::WindUp(this, BurdenStrikeNames::JabAnimation(), CastSound(), 0.6f, 0.23f, 7);
    pravix::Ref<ActionResolver> target = strike->target;
    if (strike->dodged)
    {
        co_yield Steps::Evade(this, target);
        co_return;
    }
    Steps::HurtEffectAt(target);
    Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
