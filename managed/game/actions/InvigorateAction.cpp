#include "managed/game/actions/InvigorateAction.h"

#include "Platform/Pravix/Array.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/engine/TypedComponentQueries.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/HealRevivalActionSteps.h"
#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(InvigorateAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine InvigorateAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    ActionSteps::Sound(CastSound(), 0.7f, 1.0f, 0);
    ActionSteps::Animation(this, GlowName(), true);
    co_yield ActionSteps::WaitSeconds(0.1f);
    HealRevivalActionSteps::EffectOver(GlowName(), target, EffectAnchor::kHigh, KitePivot::kTop);
    co_yield ActionSteps::WaitForEnd(this);
    co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, healFraction));
    auto* effect = GameGenerics::ForwardCallFalse<TimedEffectI>(target.Get(), pravix::Ref<GridUnit>(owner)->GetGroup(),
                                                                effectTurns);
    effect->flatBonus = effectAmount;
    co_yield ActionSteps::WaitSeconds(1.0f);
}
} // namespace Game
