#include "managed/game/actions/ReactiveAfflictAction.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/ChanceReactionActionSteps.h"
#include "managed/game/actions/ReactionTexts.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ReactiveAfflictAction, Game::TriggeredActionBase) {}

namespace Game
{
pravix::Routine ReactiveAfflictAction::MakeActionRoutine(StrikeRecord*)
{
    if (!ChanceReactionActionSteps::Lucky(reactionChance))
    {
        ReleaseReaction();
        co_return;
    }
    ReactionTexts::Line(TextKey(), pravix::String::Empty());
    DamageEvent* damage = ChanceReactionActionSteps::Expected<DamageEvent>(linkedObject.Get());
    if (damage->Struck == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    AttachTimedEffect<TimedEffectO>("TimedEffectO", true, damage->Struck, owner->GetGroup(), effectTurns);
    co_yield ActionSteps::WaitSeconds(0.2f);
    ReleaseReaction();
}
} // namespace Game
