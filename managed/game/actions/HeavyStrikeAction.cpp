#include "managed/game/actions/HeavyStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BurdenStrikeSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(HeavyStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine HeavyStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    co_yield Steps::FacingReaction(this, 137);
    Steps::Animation(this, CastAnimation(), true);
    Steps::Sound(FirstSound(), 0.5f, 1.0f, 0);
    Steps::NumberedVoice(StrikeNames::VoicePrefix(), kVoiceCount, 0.4f, 1.0f, 1.36f);
    Steps::Sound(ThirdSound(), 0.6f, 1.0f, 1.82f);
    co_yield Steps::WaitForFrame(this, 19);
    BurdenStrikeSteps::HeavyHitEffect(target);
    co_yield Steps::Strike(this, target, Steps::ScaledRoll(this, damageFactor), owner);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.1f);
    BurdenStrikeSteps::Burden(this, effectTurns);
    co_yield Steps::WaitSeconds(0.1f);
}
} // namespace Game
