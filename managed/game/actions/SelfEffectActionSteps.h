#pragma once
#include <cstdint>

#include "Platform/Pravix/Number.h"
#include "managed/engine/Mathf.h"
#include "managed/game/actions/ReactionTexts.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"

namespace Game
{
namespace SelfEffectActionSteps
{
ActionResolver* OwnInfo(ActionScriptBase* action);

int32_t OwnGroup(ActionScriptBase* action);

// The animation on the owner's view and the cast sound, then the end of the animation.
TessalyEngine::Coroutine* Cast(ActionScriptBase* action, pravix::String* animation, pravix::String* sound, float volume,
                               float delay);
} // namespace SelfEffectActionSteps
} // namespace Game
