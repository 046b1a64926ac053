#include "managed/game/actions/SummonActions.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(CloseSummonAction, Game::ActionScriptBase) {}
GAME_CLASS(WideSummonAction, Game::ActionScriptBase) {}
GAME_CLASS(HordeSummonAction, Game::ActionScriptBase) {}
GAME_CLASS(QuakeSummonAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;

// The one-turn guard a summoner keeps after its horde arrives.
TimedEffectG* GuardOwner(ActionScriptBase* action)
{
    pravix::Ref<GridUnit> unit = action->owner;
    return AttachTimedEffect<TimedEffectG>("TimedEffectG", false, unit->GetInfo(), unit->GetGroup(), 1);
}
} // namespace

pravix::Routine CloseSummonAction::MakeActionRoutine(StrikeRecord*)
{
    AimAtFreeCell();
    Steps::Animation(this, CastAnimation(), true);
    Steps::Sound(CastSound(), 0.45f, 1.0f, 0.44f);
    co_yield Steps::WaitForEnd(this);
    for (int32_t n = 0; n < summonCount; n++)
        co_yield StartCoroutine(MakeSummonNearRoutine(summonIndex, false, RollScatterPoint(-1, 2, -1, 2)).Get());
    co_yield Steps::WaitSeconds(0.4f);
}

pravix::Routine WideSummonAction::MakeActionRoutine(StrikeRecord*)
{
    AimAtFreeCell();
    Steps::Animation(this, CloseSummonAction::CastAnimation(), true);
    Steps::Sound(CastSound(), 0.35f, 1.0f, 0);
    co_yield Steps::WaitSeconds(0.1f);
    for (int32_t n = 0; n < summonCount; n++)
        co_yield StartCoroutine(MakeSummonNearRoutine(kSummonIndex, false, RollScatterPoint(-6, 7, -1, 2)).Get());
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.4f);
}

pravix::Routine HordeSummonAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    Steps::Animation(this, CloseSummonAction::CastAnimation(), true);
    Steps::Sound(CastSound(), 0.53f, 1.0f, 0.29f);
    co_yield Steps::WaitForEnd(this);
    for (int32_t n = 0; n < summonCount; n++)
    {
        const TessalyEngine::Vector2 point = RollScatterPoint(-7, 8, -4, 5);
        Steps::Sound(ArrivalSound(), 0.45f, 1.0f, 0.29f);
        co_yield StartCoroutine(MakeSummonNearRoutine(kSummonIndex, true, point).Get());
    }
    GuardOwner(this)->flatBonus = effectParam;
    co_yield Steps::WaitSeconds(0.5f);
}

pravix::Routine QuakeSummonAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, QuakeCastAnimation(), true);
    Steps::Sound(CastSound(), 0.4f, 1.0f, 0.11f);
    co_yield Steps::WaitForFrame(this, 9);
    Steps::Sound(QuakeSound(), 0.5f, 1.0f, 0);
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> struck =
        GameStateHub::Instance()->FindUnitsInSquare(0, kHalfWidth, targetCell.x, targetCell.y);
    for (int32_t i = 0; i < struck->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = (*struck)[i];
        Steps::EffectAt(
            pravix::String::Concat(ImpactPrefix(), pravix::Int32::ToString(TessalyEngine::Random::Range(1, 4))), target,
            EffectAnchor::kCentre, KitePivot::kBottom);
        co_yield Steps::WaitSeconds(0.1f);
        Steps::Knockback(this, target, knockbackCells);
        Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), pravix::Ref<GridUnit>(owner));
        co_yield Steps::WaitSeconds(0.1f);
    }
    co_yield Steps::WaitSeconds(1.0f);
    for (int32_t n = 0; n < kSummons; n++)
    {
        const TessalyEngine::Vector2 point = RollScatterPoint(-9, 10, -4, 5);
        Steps::Sound(HordeSummonAction::ArrivalSound(), 0.6f, 1.0f, 0.29f);
        co_yield StartCoroutine(MakeSummonNearRoutine(HordeSummonAction::kSummonIndex, true, point).Get());
    }
    GuardOwner(this);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.5f);
}
} // namespace Game
