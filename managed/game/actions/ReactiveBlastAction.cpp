#include "managed/game/actions/ReactiveBlastAction.h"

#include <cstdint>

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

GAME_CLASS(ReactiveBlastAction, Game::TriggeredActionBase) {}

namespace Game
{
pravix::Routine ReactiveBlastAction::MakeActionRoutine(StrikeRecord*)
{
    if (!ChanceReactionActionSteps::Lucky(reactionChance))
    {
        ReleaseReaction();
        co_return;
    }
    ReactionTexts::Line(TextKey());
    HitEvent* hit = ChanceReactionActionSteps::Expected<HitEvent>(linkedObject.Get());
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> struck =
        GameStateHub::Instance()->FindUnitsInSquare(1, 1, hit->ValueA, hit->ValueB);
    pravix::Ref<GridUnit> unit = owner;
    for (int32_t i = 0; i < struck->Count(); i++)
    {
        pravix::Ref<ActionResolver> foe = (*struck)[i];
        ActionSteps::HurtEffectAt(foe);
        // The resolutions run on the unit, which outlives the action; only the last is waited for.
        TessalyEngine::Coroutine* strike = ActionSteps::Strike(this, foe, ActionSteps::PlainRoll(this), unit);
        if (i == struck->Count() - 1)
            co_yield strike;
    }
    co_yield ActionSteps::WaitSeconds(0.1f);
    ReleaseReaction();
}
} // namespace Game
