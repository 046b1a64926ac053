#include "managed/game/actions/StanceToggleStrikeAction.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Color.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"
#include "managed/game/uitoolkit/tweens/KiteTweenPosition.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(StanceToggleStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
// The owner's computer logic when it chooses by an action table, else null: a unit led by the player or by
// rules has no first entry to force, so the stance comes and goes without touching its choice.
UnitAI* TableComputerOf(ActionScriptBase* action)
{
    UnitAI* ai = pravix::Ref<GridUnit>(action->owner)->GetComponent<UnitAI>();
    if (ai == nullptr || ai->actionWeights == nullptr || ai->actionWeights->Length() == 0)
        return nullptr;
    return ai;
}
} // namespace

void StanceToggleStrikeAction::RestoreComputerChoice()
{
    UnitAI* ai = TableComputerOf(this);
    if (ai == nullptr)
        return;
    (*ai->actionWeights)[0]->weight = savedWeight;
    ai->usePreferredAction = true;
}

pravix::Routine StanceToggleStrikeAction::MakeStanceWatchRoutine(UnitEffectBase* stanceArgument)
{
    pravix::Ref<UnitEffectBase> stance = stanceArgument;
    while (TessalyEngine::Object::IsAlive(stance))
        co_yield nullptr;
    if (!leavingStance)
        RestoreComputerChoice();
}

pravix::Routine StanceToggleStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<TimedEffectJ> held = unit->GetComponent<TimedEffectJ>();
    if (held == nullptr)
    {
        co_yield ActionSteps::SpokenReaction(this, kEnterReactionId);
        ActionSteps::Animation(this, StanceAnimation(), true);
        co_yield ActionSteps::WaitForEnd(this);
        auto* stance = GameGenerics::ForwardCallFalse<TimedEffectK>(unit->GetInfo(), unit->GetGroup(), -1);
        stance->threshold = stanceValue;
        cooldown = 0;
        if (UnitAI* ai = TableComputerOf(this))
        {
            savedWeight = (*ai->actionWeights)[0]->weight;
            (*ai->actionWeights)[0]->weight = 1.0f;
            ai->usePreferredAction = false;
        }
        leavingStance = false;
        StartCoroutine(MakeStanceWatchRoutine(stance).Get());
        co_yield ActionSteps::WaitSeconds(1.0f);
        co_return;
    }
    leavingStance = true;
    co_yield SupportSteps::EndEffect(this, held);
    co_yield ActionSteps::SpokenReaction(this, kLeaveReactionId);
    co_yield ActionSteps::WindUp(this, StrikeAnimation(), StrikeSound(), 0.6f, 0, kStrikeFrame);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    ActionSteps::HurtEffectAt(target);
    ActionSteps::Strike(this, target, ActionSteps::DamageRoll(this, damageFactor), unit);
    co_yield StartCoroutine(MakeKnockbackRoutine(target, knockbackCells).Get());
    co_yield ActionSteps::WaitSeconds(0.01f);
    RestoreComputerChoice();
    co_yield ActionSteps::WaitSeconds(1.0f);
}
} // namespace Game
