#include "managed/game/actions/RowQuakeSummonActionSteps.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/QuakeSummonListAction.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace RowQuakeSummonActionSteps
{

void Shake(ActionScriptBase* action, ActionResolver* target, int32_t knockbackCells, int32_t amount)
{
    Steps::EffectAt(pravix::String::Concat(QuakeSummonListAction::QuakeEffectPrefix(),
                                           pravix::Int32::ToString(TessalyEngine::Random::Range(1, 4))),
                    target, EffectAnchor::kCentre, KitePivot::kBottom);
    Steps::Knockback(action, target, knockbackCells);
    Steps::Strike(action, target, amount, pravix::Ref<GridUnit>(action->owner));
}

pravix::Routine StompWindUp(ActionScriptBase* action, int32_t reactionId)
{
    co_yield Steps::SpokenReaction(action, reactionId);
    Steps::Animation(action, QuakeSummonListAction::StompAnimation(), true);
    Steps::Sound(QuakeSummonListAction::DashSound(), 0.4f, 1.0f, 0.11f);
    co_yield Steps::WaitForFrame(action, 8);
    Steps::Sound(QuakeSummonListAction::QuakeSound(), 0.5f, 1.0f, 0);
}
} // namespace RowQuakeSummonActionSteps
} // namespace Game
