#include "managed/game/actions/LingeringAfflictAction.h"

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

GAME_CLASS(LingeringAfflictAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine LingeringAfflictAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::FacingReaction(this, kReactionId);
    co_yield ActionSteps::WindUp(this, CastAnimation(), CastSound(), 0.5f, 0.48f, kEffectFrame);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    SupportSteps::Sparkle(target, SupportSteps::SparkleName(), 0.015f);
    GameGenerics::ForwardCallTrue<TimedEffectD>(target.Get(), pravix::Ref<GridUnit>(owner)->GetGroup(), extraTurns + 2);
    co_yield ActionSteps::WaitForEnd(this);
}
} // namespace Game
