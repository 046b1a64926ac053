#include "managed/game/actions/HealEffectStanceActionSteps.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Color.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/PowerUpPrimaryAction.h"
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

namespace Game
{
namespace HealEffectStanceActionSteps
{
pravix::Routine PowerUpSteps(ActionScriptBase* action, int32_t reactionId, pravix::String* animation, float factor)
{
    co_yield ActionSteps::SpokenReaction(action, reactionId);
    ActionSteps::Animation(action, animation, true);
    ActionSteps::Sound(PowerUpPrimaryAction::PowerUpSound(), 0.53f, 1.0f, 0.34f);
    co_yield ActionSteps::WaitForFrame(action, PowerUpPrimaryAction::kEffectFrame);
    pravix::Ref<GridUnit> unit = action->owner;
    GameGenerics::ForwardCallFalse<TimedEffectI>(unit->GetInfo(), unit->GetGroup(), 1);
    pravix::Ref<TimedEffectN> carried = unit->GetComponent<TimedEffectN>();
    if (carried == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    carried->factor = factor;
    co_yield ActionSteps::WaitSeconds(0.2f);
}
} // namespace HealEffectStanceActionSteps
} // namespace Game
