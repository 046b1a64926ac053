#include "managed/game/actions/SquadSummonActionSteps.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace SquadSummonActionSteps
{

ResolverList* PartyAroundTarget(ActionScriptBase* action)
{
    return GameStateHub::Instance()->FindUnitsInSquare(0, 4, action->targetCell.x, action->targetCell.y);
}

void NumberedEffect(pravix::String* prefix, ActionResolver* target)
{
    Steps::EffectAt(pravix::String::Concat(prefix, pravix::Int32::ToString(TessalyEngine::Random::Range(1, 4))), target,
                    EffectAnchor::kCentre, KitePivot::kBottom);
}

SwarmEffect* GuardCaller(ActionScriptBase* action)
{
    pravix::Ref<GridUnit> unit = action->owner;
    return AttachTimedEffect<SwarmEffect>("SwarmEffect", false, unit->GetInfo(), unit->GetGroup(), 1);
}
} // namespace SquadSummonActionSteps
} // namespace Game
