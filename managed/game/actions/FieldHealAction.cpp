#include "managed/game/actions/FieldHealAction.h"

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

GAME_CLASS(FieldHealAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine FieldHealAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    co_yield ActionSteps::WindUp(this, SupportSteps::ActionAnimation(), CastSound(), 0.6f, 0.39f, kHealFrame);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    SupportSteps::Sparkle(target, HealSequence(), 0.015f);
    const float share = SupportSteps::ShareFor(target, summonedHealFraction, otherHealFraction);
    co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, share));
    co_yield ActionSteps::WaitForEnd(this);
}
} // namespace Game
