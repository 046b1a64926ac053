#include "managed/game/actions/SelfEmpowerAction.h"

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

GAME_CLASS(SelfEmpowerAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SelfEmpowerAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    co_yield ActionSteps::PlayToEnd(this, FocusAnimation(), OwnSound(), 0.6f, 0.16f);
    GameGenerics::ForwardCallFalse<TimedEffectH>(pravix::Ref<GridUnit>(owner)->GetInfo(), kEffectValue, effectTurns)
        ->factor = effectFactor;
}
} // namespace Game
