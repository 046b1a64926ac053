#include "managed/game/actions/ChanceReactionActions.h"

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/MeterReactionActions.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ReactiveBlastAction, Game::TriggeredActionBase) {}
GAME_CLASS(ReactiveAfflictAction, Game::TriggeredActionBase) {}

namespace Game
{
namespace
{
// Both ends of the roll can come up; the chance itself still reacts.
bool Lucky(float chance)
{
    const float roll = TessalyEngine::Random::Range(0.0f, 1.0f);
    ActionSteps::Note([&] { return "roll " + ActionSteps::Number(roll); });
    return roll <= chance;
}

template <class Event> Event* Expected(pravix::Object* record)
{
    auto* event = pravix::As<Event>(record);
    if (event == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidCastException>());
    return event;
}
} // namespace

pravix::Routine ReactiveBlastAction::MakeActionRoutine(StrikeRecord*)
{
    if (!Lucky(reactionChance))
    {
        ReleaseReaction();
        co_return;
    }
    ReactionTexts::Line(TextKey());
    HitEvent* hit = Expected<HitEvent>(linkedObject.Get());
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

pravix::Routine ReactiveAfflictAction::MakeActionRoutine(StrikeRecord*)
{
    if (!Lucky(reactionChance))
    {
        ReleaseReaction();
        co_return;
    }
    ReactionTexts::Line(TextKey(), pravix::String::Empty());
    DamageEvent* damage = Expected<DamageEvent>(linkedObject.Get());
    if (damage->Struck == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    AttachTimedEffect<TimedEffectO>("TimedEffectO", true, damage->Struck, owner->GetGroup(), effectTurns);
    co_yield ActionSteps::WaitSeconds(0.2f);
    ReleaseReaction();
}
} // namespace Game
