#include "managed/game/actions/RecoverAction.h"

#include "Platform/Pravix/Array.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/engine/TypedComponentQueries.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TendAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(RecoverAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine RecoverAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Turn(this);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    ActionSteps::Sound(TendAction::MendSound(), 0.7f, 1.0f, 0);
    if (pravix::Ref<GridUnit>(owner)->GetGameObject()->GetName()->Contains(OwnerTag()))
        ActionSteps::Animation(this, ReadyAnimation(), false);
    else
    {
        ActionSteps::Animation(this, SupportSteps::SparkleName(), true);
        co_yield ActionSteps::WaitForFrame(this, kHealFrame);
    }
    SupportSteps::Sparkle(target, SupportSteps::SparkleName(), 0.027f);
    co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, healFraction));
    co_yield ActionSteps::WaitForEnd(this);
    ActionSteps::Animation(this, FinishAnimation(), true);
    co_yield ActionSteps::WaitSeconds(0.5f);
}
} // namespace Game
