#include "managed/game/actions/QuickKnockbackStrikeAction.h"

#include <string>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EvadableStrikeNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(QuickKnockbackStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine QuickKnockbackStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, EvadableStrikeNames::AttackAnimationB(), true);
    Steps::Sound(EvadableStrikeNames::FirstAttackSound(), 0.7f, 1.0f, 0.37f);
    Steps::Sound(EvadableStrikeNames::CleaveSound(), 0.7f, 1.0f, 0.53f);
    co_yield Steps::WaitForFrame(this, 4);
    co_yield Steps::EvadableBlow(this, strike, power, knockbackCells);
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
