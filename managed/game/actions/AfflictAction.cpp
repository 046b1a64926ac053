#include "managed/game/actions/AfflictAction.h"

#include "Platform/Pravix/Array.h"
#include "managed/engine/Color.h"
#include "managed/engine/Debug.h"
#include "managed/engine/TypedComponentQueries.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(AfflictAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine AfflictAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    co_yield ActionSteps::PlayToEnd(this, CastAnimation(), CastSound(), 0.7f, 0);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    GameGenerics::ForwardCallTrue<TimedEffectC>(target.Get(), pravix::Ref<GridUnit>(owner)->GetGroup(), kEffectTurns)
        ->powerScale = effectFactor;
    co_yield ActionSteps::WaitSeconds(1.0f);
}
} // namespace Game
