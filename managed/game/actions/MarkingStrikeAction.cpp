#include "managed/game/actions/MarkingStrikeAction.h"

#include <string>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EvadableStrikeActionSteps.h"
#include "managed/game/actions/EvadableStrikeNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(MarkingStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine MarkingStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::FacingReaction(this, 105);
    Steps::Sound(EvadableStrikeNames::PairedSound1(), 0.6f, 1.0f, 0.56f);
    Steps::Sound(EvadableStrikeNames::PairedSound2(), 0.6f, 1.0f, 0.73f);
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    pravix::Ref<ActionResolver> struck = Steps::LookUpTarget(this);
    co_yield Steps::WaitForFrame(this, 7);
    Steps::HurtEffectAt(struck);
    Steps::Strike(this, struck, Steps::DamageRoll(this, 1.0f + bonusFactor), owner);
    AttachTimedEffect<MarkingEffect>("MarkingEffect", true, struck, EvadableStrikeActionSteps::EvadableGroupOf(this),
                                     effectTurns)
        ->movePenalty = effectValue;
    co_yield Steps::WaitSeconds(0.5f);
}
} // namespace Game
