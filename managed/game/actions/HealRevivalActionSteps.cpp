#include "managed/game/actions/HealRevivalActionSteps.h"

#include "Platform/Pravix/Array.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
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
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace HealRevivalActionSteps
{
pravix::Routine TendHeal(ActionScriptBase* action, float summonedShare, float otherShare)
{
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(action);
    SupportSteps::Sparkle(target, SupportSteps::SparkleName(), 0.015f);
    co_yield SupportSteps::Resolve(
        action, target, SupportSteps::HealAmount(target, SupportSteps::ShareFor(target, summonedShare, otherShare)));
}

TessalyEngine::GameObject* EffectOver(pravix::String* name, ActionResolver* target, EffectAnchor anchor,
                                      KitePivot pivot)
{
    return ActionSteps::EffectAt(name, target, anchor, pivot);
}
} // namespace HealRevivalActionSteps
} // namespace Game
