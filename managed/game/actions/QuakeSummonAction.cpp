#include "managed/game/actions/QuakeSummonAction.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/HordeSummonAction.h"
#include "managed/game/actions/SummonActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(QuakeSummonAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine QuakeSummonAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::WindUp(this, QuakeCastAnimation(), CastSound(), 0.4f, 0.11f, 9);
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
    SummonActionSteps::GuardOwner(this);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.5f);
}
} // namespace Game
