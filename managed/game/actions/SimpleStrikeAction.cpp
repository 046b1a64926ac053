#include "managed/game/actions/SimpleStrikeAction.h"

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

GAME_CLASS(SimpleStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SimpleStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Sound(EvadableStrikeNames::PairedSound1(), 0.6f, 1.0f, 0.56f);
    Steps::Sound(EvadableStrikeNames::PairedSound2(), 0.6f, 1.0f, 0.73f);
    Steps::Animation(this, StrikeNames::AttackAnimation(), true);
    co_yield Steps::WaitForFrame(this, 6);
    co_yield Steps::EvadableBlow(this, strike, power, Steps::kNoKnockback);
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
