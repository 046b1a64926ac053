#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/engine/Random.h"
#include "managed/engine/TypedComponentQueries.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
namespace CleansingRelocationActionSteps
{
using EffectArray = pravix::Array<pravix::Ref<UnitEffectBase>>;

// The effects on the unit's object and its active children, as they are now.
EffectArray* EffectsOn(TessalyEngine::Component* unit);
} // namespace CleansingRelocationActionSteps
} // namespace Game
