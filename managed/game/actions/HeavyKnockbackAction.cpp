#include "managed/game/actions/HeavyKnockbackAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/BossStrikeSupportActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(HeavyKnockbackAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine HeavyKnockbackAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield Steps::SpokenReaction(this, 126);
    co_yield Steps::WindUp(this, StrikeNames::AttackAnimation(), StrikeSound(), 0.6f, 0, 14);
    co_yield StartCoroutine(
        BossStrikeSupportActionSteps::BossStrikeHit(this, strike, power, false, false, knockbackCells).Get());
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
