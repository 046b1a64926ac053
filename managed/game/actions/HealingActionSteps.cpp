#include "managed/game/actions/HealingActionSteps.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"

namespace Game
{
namespace HealingActionSteps
{
pravix::Routine MendSteps(ActionScriptBase* action, float summonedShare, float otherShare)
{
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(action);
    SupportSteps::Sparkle(target, SupportSteps::SparkleName(), 0.015f);
    const float share = SupportSteps::ShareFor(target, summonedShare, otherShare);
    co_yield SupportSteps::Resolve(action, target, SupportSteps::HealAmount(target, share));
    co_yield ActionSteps::WaitForEnd(action);
}
} // namespace HealingActionSteps
} // namespace Game
