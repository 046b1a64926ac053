#include "managed/game/actions/BriefSelfEmpowerAction.h"

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(BriefSelfEmpowerAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine BriefSelfEmpowerAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, EmpowerAnimation(), true);
    ActionSteps::Sound(EmpowerSound(), 0.6f, 1.0f, 0.14f);
    GridUnit* unit = owner.Get();
    AttachTimedEffect<TimedEffectH>("TimedEffectH", false, unit->GetInfo(), unit->GetGroup(), 1)->factor = power;
    co_yield ActionSteps::WaitForEnd(this);
    co_yield ActionSteps::WaitSeconds(0.2f);
}
} // namespace Game
