#include "managed/game/actions/KnockbackStrikeAction.h"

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

GAME_CLASS(KnockbackStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine KnockbackStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield Steps::WindUp(this, StrikeNames::AttackAnimation(), StrikeSound(), 0.7f, 0.35f, 6);
    co_yield StartCoroutine(
        BossStrikeSupportActionSteps::BossStrikeHit(this, strike, power, true, true, knockbackCells).Get());
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
