#include "managed/game/actions/StrikeAndHurlAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BurdenStrikeNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(StrikeAndHurlAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine StrikeAndHurlAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield Steps::WindUp(this, BurdenStrikeNames::SwipeAnimation(), CastSound(), 0.7f, 0.5f, 6);
    co_yield StartCoroutine(Steps::EvadableBlow(this, strike, damageFactor, 3, owner).Get());
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
