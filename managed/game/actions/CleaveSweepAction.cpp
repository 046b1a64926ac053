#include "managed/game/actions/CleaveSweepAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SweepStrikeSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(CleaveSweepAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine CleaveSweepAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::NumberedVoice(StrikeNames::VoicePrefix(), 4, 0.6f, 1.0f, 0.7f);
    Steps::NumberedVoice(StrikeNames::VoicePrefix(), 4, 0.6f, 1.0f, 0.9f);
    co_yield Steps::WaitForFrame(this, 7);
    co_yield SweepStrikeSteps::SweepWaitingEachHit(this, damageFactor, knockbackCells);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.3f);
}
} // namespace Game
