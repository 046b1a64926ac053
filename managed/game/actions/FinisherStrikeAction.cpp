#include "managed/game/actions/FinisherStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(FinisherStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine FinisherStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::FacingReaction(this, kReactionId);
    ActionSteps::Animation(this, AnimationName(), true);
    ActionSteps::NumberedVoice(VoicePrefix(), kVoices, 0.4f, 1.0f, 0.24f);
    ActionSteps::Sound(SoundName(), 0.4f, 1.0f, 0.7f);
    ActionSteps::Sound(ActionSteps::HeavySwingSound(), 0.7f, 1.0f, 1.65f);
    ActionSteps::Sound(StandardStrikeAction::SwingSoundB(), 0.7f, 1.0f, 1.92f);
    co_yield ActionSteps::WaitForFrame(this, kHitFrame);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    ActionSteps::PlacedHurtEffect(target, 0.035f, target->GetUnitDepth() + 1);
    co_yield ActionSteps::Strike(this, target, ActionSteps::ScaledRoll(this, power), owner);
    co_yield ActionSteps::WaitForEnd(this);
}
} // namespace Game
