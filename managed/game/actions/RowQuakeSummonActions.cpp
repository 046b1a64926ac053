#include "managed/game/actions/RowQuakeSummonActions.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SummonActions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(RowSummonAction, Game::ActionScriptBase) {}
GAME_CLASS(QuakeSummonListAction, Game::ActionScriptBase) {}
GAME_CLASS(StompSummonAction, Game::ActionScriptBase) {}
GAME_CLASS(ReinforcementCallAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;

// The quake's effect on the unit, its knock-back and the hit, not waited for.
void Shake(ActionScriptBase* action, ActionResolver* target, int32_t knockbackCells, int32_t amount)
{
    Steps::EffectAt(pravix::String::Concat(QuakeSummonListAction::QuakeEffectPrefix(),
                                           pravix::Int32::ToString(TessalyEngine::Random::Range(1, 4))),
                    target, EffectAnchor::kCentre, KitePivot::kBottom);
    Steps::Knockback(action, target, knockbackCells);
    Steps::Strike(action, target, amount, pravix::Ref<GridUnit>(action->owner));
}

// The stomp's wind-up to its frame 8 and the quake's sound.
pravix::Routine StompWindUp(ActionScriptBase* action, int32_t reactionId)
{
    co_yield Steps::SpokenReaction(action, reactionId);
    Steps::Animation(action, QuakeSummonListAction::StompAnimation(), true);
    Steps::Sound(QuakeSummonListAction::DashSound(), 0.4f, 1.0f, 0.11f);
    co_yield Steps::WaitForFrame(action, 8);
    Steps::Sound(QuakeSummonListAction::QuakeSound(), 0.5f, 1.0f, 0);
}
} // namespace

pravix::Routine RowSummonAction::MakeActionRoutine(StrikeRecord*)
{
    AimAtFreeCell();
    Steps::Animation(this, FocusAnimation(), true);
    Steps::Sound(RowSound(), 0.6f, 1.0f, 0.44f);
    co_yield Steps::WaitForEnd(this);
    for (int32_t n = 0; n < summonCount; n++)
        co_yield StartCoroutine(MakeSummonNearRoutine(summonIndex, false, RollScatterPoint(-6, 6, -1, 2)).Get());
    co_yield Steps::WaitSeconds(0.4f);
}

pravix::Routine QuakeSummonListAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield StartCoroutine(StompWindUp(this, kReactionId).Get());
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> struck =
        GameStateHub::Instance()->FindUnitsInSquare(0, 4, targetCell.x, targetCell.y);
    for (int32_t i = 0; i < struck->Count(); i++)
        Shake(this, (*struck)[i], knockbackCells, Steps::DamageRoll(this, damageFactor));
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.3f);
    Steps::Animation(this, CloseSummonAction::CastAnimation(), true);
    co_yield Steps::WaitForEnd(this);
    Steps::Sound(SummonSound(), 0.35f, 1.0f, 0);
    pravix::Ref<pravix::List<int32_t>> indices = summonIndices;
    for (int32_t i = 0; i < indices->Count(); i++)
    {
        co_yield StartCoroutine(MakeSummonNearRoutine((*indices)[i], false, RollScatterPoint(-6, 7, -6, 7)).Get());
        co_yield Steps::WaitSeconds(0.3f);
    }
}

bool StompSummonAction::IsMarkedMinion(GridUnit* unit)
{
    return unit->GetGameObject()->GetName()->Contains(MinionMarker());
}

int32_t StompSummonAction::CountMarkedMinions()
{
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> units = GameStateHub::Instance()->ListActiveSideOneUnits();
    int32_t count = 0;
    for (int32_t i = 0; i < units->Count(); i++)
        if (IsMarkedMinion((*units)[i]))
            count++;
    return count;
}

pravix::Routine StompSummonAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield StartCoroutine(StompWindUp(this, kReactionId).Get());
    pravix::Ref<pravix::List<TessalyEngine::Vector2>> keys = pravix::Ref<GridUnit>(owner)->targetCells;
    // A fixed amount: no factor, and a critical does not double it.
    for (int32_t i = 0; i < keys->Count(); i++)
        Shake(this, Steps::OccupantAt((*keys)[i]), knockbackCells, TessalyEngine::Random::Range(damageMin, damageMax));
    AimAtFreeCell();
    Steps::Animation(this, CloseSummonAction::CastAnimation(), true);
    Steps::Sound(SummonCastSound(), 0.6f, 1.0f, 0.42f);
    co_yield Steps::WaitForFrame(this, 15);
    Steps::Sound(QuakeSummonListAction::SummonSound(), 0.35f, 1.0f, 0);
    for (int32_t n = 0; n < summonCount; n++)
    {
        if (CountMarkedMinions() >= summonCap)
            continue;
        co_yield StartCoroutine(MakeSummonNearRoutine(kMinionIndex, false, RollScatterPoint(-6, 7, -6, 7)).Get());
        co_yield Steps::WaitSeconds(0.3f);
    }
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.4f);
}

pravix::Routine ReinforcementCallAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    AimAtFreeCell();
    Steps::Animation(this, CloseSummonAction::CastAnimation(), true);
    Steps::Sound(StompSummonAction::SummonCastSound(), 0.4f, 1.0f, 0.22f);
    co_yield Steps::WaitForFrame(this, 15);
    for (int32_t n = 0; n < kAttempts; n++)
    {
        Steps::Sound(QuakeSummonListAction::SummonSound(), 0.35f, 1.0f, 0);
        if (StompSummonAction::CountMarkedMinions() > kMinionCap)
            continue;
        co_yield StartCoroutine(MakeSummonNearRoutine(StompSummonAction::kMinionIndex, false,
                                                      RollScatterPoint(-kSpread, kSpread + 1, -kSpread, kSpread + 1))
                                    .Get());
    }
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
