#pragma once
#include <cstdint>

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
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace HealRevivalActionSteps
{
// The tends' heal: the sparkle, then the summoned or other share, waited.
pravix::Routine TendHeal(ActionScriptBase* action, float summonedShare, float otherShare);

TessalyEngine::GameObject* EffectOver(pravix::String* name, ActionResolver* target, EffectAnchor anchor,
                                      KitePivot pivot);
} // namespace HealRevivalActionSteps
} // namespace Game
