#include "managed/game/actions/SacrificeHealAction.h"

#include "Platform/Pravix/Array.h"
#include "managed/engine/Random.h"
#include "managed/engine/TypedComponentQueries.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(SacrificeHealAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SacrificeHealAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Turn(this);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    co_yield ActionSteps::WindUp(this, CastAnimation(), CastSound(), 0.73f, 0, kHealFrame);
    ActionSteps::EffectAt(CastAnimation(), target, EffectAnchor::kCentre, KitePivot::kBottom);
    co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, healFraction));
    co_yield ActionSteps::WaitForEnd(this);
    GameGenerics::ForwardCallTrue<HeavyActionSelfEffect>(pravix::Ref<GridUnit>(owner)->GetInfo(), 0, effectTurns);
    co_yield ActionSteps::WaitSeconds(0.5f);
}
} // namespace Game
