#include "managed/game/actions/SelfEffectActions.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Mathf.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/MeterReactionActions.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/uitoolkit/widgets/KitePivot.h"

GAME_CLASS(GrantAllyEffectAction, Game::ActionScriptBase) {}
GAME_CLASS(SelfEffectPrimaryAction, Game::ActionScriptBase) {}
GAME_CLASS(SelfEffectSecondaryAction, Game::ActionScriptBase) {}
GAME_CLASS(SelfSurgeAction, Game::ActionScriptBase) {}
GAME_CLASS(SelfFocusAction, Game::ActionScriptBase) {}
GAME_CLASS(LastingSelfEffectAction, Game::ActionScriptBase) {}
GAME_CLASS(SelfBurdenAction, Game::ActionScriptBase) {}
GAME_CLASS(MeterBonusReactionAction, Game::TriggeredActionBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;

ActionResolver* OwnInfo(ActionScriptBase* action)
{
    return action->owner->GetInfo();
}

int32_t OwnGroup(ActionScriptBase* action)
{
    return action->owner->GetGroup();
}

// The animation on the owner's view and the cast sound, then the end of the animation.
TessalyEngine::Coroutine* Cast(ActionScriptBase* action, pravix::String* animation, pravix::String* sound, float volume,
                               float delay)
{
    Steps::Animation(action, animation, true);
    if (sound != nullptr)
        Steps::Sound(sound, volume, 1.0f, delay);
    return Steps::WaitForEnd(action);
}
} // namespace

pravix::Routine GrantAllyEffectAction::MakeActionRoutine(StrikeRecord* strike)
{
    pravix::Ref<ActionResolver> ally = strike->target;
    co_yield Steps::SpokenReaction(this, kReactionId);
    co_yield Cast(this, SupportSteps::ActionAnimation(), CastSound(), 0.5f, 0.32f);
    Steps::EffectAt(GrantEffect(), ally, EffectAnchor::kJustAbove, KitePivot::kCenter);
    AttachTimedEffect<AllyGrantEffect>("AllyGrantEffect", false, ally, OwnGroup(this), effectTurns)->factor =
        effectFactor;
    co_yield Steps::WaitSeconds(0.4f);
}

pravix::Routine SelfEffectPrimaryAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    co_yield Cast(this, CastAnimation(), CastSound(), 0.7f, 0.38f);
    AttachTimedEffect<PrimarySelfEffect>("PrimarySelfEffect", false, OwnInfo(this), OwnGroup(this), effectTurns);
    co_yield Steps::WaitSeconds(0.1f);
}

pravix::Routine SelfEffectSecondaryAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    co_yield Cast(this, CastAnimation(), CastSound(), 0.7f, 0.3f);
    AttachTimedEffect<SecondarySelfEffect>("SecondarySelfEffect", false, OwnInfo(this), OwnGroup(this), effectTurns);
    co_yield Steps::WaitSeconds(0.1f);
}

pravix::Routine SelfSurgeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    co_yield Cast(this, CastAnimation(), CastSound(), 0.48f, 0.35f);
    Steps::EffectAt(CastEffect(), OwnInfo(this), EffectAnchor::kJustAbove, KitePivot::kCenter);
    AttachTimedEffect<TimedEffectI>("TimedEffectI", false, OwnInfo(this), OwnGroup(this), effectTurns)->flatBonus =
        effectAmount;
    co_yield Steps::WaitSeconds(0.1f);
}

pravix::Routine SelfFocusAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Cast(this, SupportSteps::ActionAnimation(), nullptr, 0, 0);
    AttachTimedEffect<FocusSelfEffect>("FocusSelfEffect", false, OwnInfo(this), OwnGroup(this), effectTurns)->factor =
        effectFactor;
    co_yield Steps::WaitSeconds(0.2f);
}

pravix::Routine LastingSelfEffectAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    AttachTimedEffect<LastingSelfEffect>("LastingSelfEffect", false, OwnInfo(this), OwnGroup(this), effectTurns)
        ->factor = effectFactor;
    co_yield Steps::WaitSeconds(0.2f);
}

pravix::Routine SelfBurdenAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    co_yield Cast(this, SupportSteps::ActionAnimation(), CastSound(), 0.7f, 0.64f);
    AttachTimedEffect<BurdenSelfEffect>("BurdenSelfEffect", true, OwnInfo(this), OwnGroup(this), 1);
    co_yield Steps::WaitSeconds(0.1f);
}

pravix::Routine MeterBonusReactionAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Object* event = linkedObject.Get();
    if (event != nullptr && event->GetClass() == ExpectedEvent::StaticClass())
    {
        const float gain = meterGain * (ReactionTexts::MeterGainBonus() + 1);
        ReactionTexts::Notice(TextKey(), pravix::Int32::ToString(TessalyEngine::Mathf::RoundToInteger(gain)));
        co_yield ReactionTexts::MeterGain(this, meterGain * (ReactionTexts::MeterGainBonus() + 1));
    }
    co_yield Steps::WaitSeconds(0.1f);
    ReleaseReaction();
}
} // namespace Game
