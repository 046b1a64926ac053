#include "managed/game/actions/CleansingRelocationActionSteps.h"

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

namespace Game
{
namespace CleansingRelocationActionSteps
{
EffectArray* EffectsOn(TessalyEngine::Component* unit)
{
    return unit->CollectComponentsInChildren<UnitEffectBase>();
}
} // namespace CleansingRelocationActionSteps
} // namespace Game
