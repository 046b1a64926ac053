#include "managed/game/actions/SelfMendAction.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Color.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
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

GAME_CLASS(SelfMendAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SelfMendAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    co_yield ActionSteps::PlayToEnd(this, OwnAnimation(), OwnSound(), 0.4f, 0);
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<ActionResolver> own = unit->GetInfo();
    co_yield SupportSteps::Resolve(this, own, SupportSteps::HealAmount(own, healFraction));
    GameGenerics::ForwardCallFalse<TimedEffectL>(own.Get(), unit->GetGroup(), effectTurns)->factor = effectFactor;
}
} // namespace Game
