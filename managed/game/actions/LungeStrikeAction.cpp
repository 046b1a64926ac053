#include "managed/game/actions/LungeStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BurdenStrikeNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(LungeStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine LungeStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, BurdenStrikeNames::JabAnimation(), true);
    co_yield Steps::WaitForNamedFrame(this, HitFrame());
    Steps::Sound(CastSound(), 0.47f, 1.0f, 0);
    co_yield Steps::EvadableBlow(this, strike, damageFactor, 1);
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
