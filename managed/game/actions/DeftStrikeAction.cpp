#include "managed/game/actions/DeftStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(DeftStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine DeftStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Sound(StrikeNames::SlashSound(), 0.6f, 1.0f, 0.9f);
    Steps::NumberedVoice(StrikeNames::SlashSoundPrefix(), 4, 0.6f, 1.0f, 1.0f);
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    co_yield Steps::WaitForFrame(this, 9);
    co_yield Steps::EvadableBlow(this, strike, damageFactor, Steps::kNoKnockback);
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
