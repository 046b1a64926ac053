#include "managed/game/actions/ArcSweepAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SweepStrikeSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ArcSweepAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine ArcSweepAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::Sound(FirstCastSound(), 0.6f, 1.0f, 0.38f);
    Steps::Sound(SecondCastSound(), 0.6f, 1.0f, 0.45f);
    co_yield Steps::WaitForFrame(this, 4);
    co_yield SweepStrikeSteps::SweepWaitingEachHit(this, damageFactor, knockbackCells);
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
