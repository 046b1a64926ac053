#include "managed/game/actions/SelfEffectActionSteps.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Mathf.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/ReactionTexts.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/uitoolkit/widgets/KitePivot.h"

namespace Game
{
namespace SelfEffectActionSteps
{

ActionResolver* OwnInfo(ActionScriptBase* action)
{
    return action->owner->GetInfo();
}

int32_t OwnGroup(ActionScriptBase* action)
{
    return action->owner->GetGroup();
}

TessalyEngine::Coroutine* Cast(ActionScriptBase* action, pravix::String* animation, pravix::String* sound, float volume,
                               float delay)
{
    Steps::Animation(action, animation, true);
    if (sound != nullptr)
        Steps::Sound(sound, volume, 1.0f, delay);
    return Steps::WaitForEnd(action);
}
} // namespace SelfEffectActionSteps
} // namespace Game
