#include "managed/game/actions/SquadSummonActions.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(QuakeSwarmAction, Game::ActionScriptBase) {}
GAME_CLASS(MinionCallAction, Game::ActionScriptBase) {}
GAME_CLASS(SquadSummonAction, Game::ActionScriptBase) {}
GAME_CLASS(MixedSquadSummonAction, Game::SquadSummonAction) {}
GAME_CLASS(SummonPairAction, Game::ActionScriptBase) {}
GAME_CLASS(FixedQuakeSummonAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;
using ResolverList = pravix::List<pravix::Ref<ActionResolver>>;

// The party units around the target cell (itself aside) with the crack or quake effect numbered 1 to 3.
ResolverList* PartyAroundTarget(ActionScriptBase* action)
{
    return GameStateHub::Instance()->FindUnitsInSquare(0, 4, action->targetCell.x, action->targetCell.y);
}

void NumberedEffect(pravix::String* prefix, ActionResolver* target)
{
    Steps::EffectAt(pravix::String::Concat(prefix, pravix::Int32::ToString(TessalyEngine::Random::Range(1, 4))), target,
                    EffectAnchor::kCentre, KitePivot::kBottom);
}

SwarmEffect* GuardCaller(ActionScriptBase* action)
{
    pravix::Ref<GridUnit> unit = action->owner;
    return AttachTimedEffect<SwarmEffect>("SwarmEffect", false, unit->GetInfo(), unit->GetGroup(), 1);
}
} // namespace

pravix::Routine QuakeSwarmAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, QuakeAnimation(), true);
    Steps::Sound(QuakeSound(), 0.4f, 1.0f, 0.11f);
    co_yield Steps::WaitForFrame(this, 5);
    pravix::Ref<ResolverList> struck = PartyAroundTarget(this);
    Steps::Sound(RumbleSound(), 0.5f, 1.0f, 0);
    for (int32_t i = 0; i < struck->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = (*struck)[i];
        NumberedEffect(CrackPrefix(), target);
        co_yield Steps::WaitSeconds(0.1f);
        Steps::Knockback(this, target, knockbackCells);
        Steps::Strike(this, target, Steps::DamageRoll(this, power), pravix::Ref<GridUnit>(owner));
        co_yield Steps::WaitSeconds(0.1f);
    }
    co_yield Steps::WaitSeconds(1.0f);
    for (int32_t n = 0; n < 9; n++)
    {
        const TessalyEngine::Vector2 point = RollScatterPoint(-9, 10, -4, 5);
        Steps::Sound(SummonSound(), 0.3f, 1.0f, 0);
        co_yield StartCoroutine(MakeSummonNearRoutine(kSwarmKind, true, point).Get());
    }
    GuardCaller(this);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.5f);
}

pravix::Routine MinionCallAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    for (int32_t n = 0; n < kCalls; n++)
    {
        const TessalyEngine::Vector2 point = RollScatterPoint(-7, 8, -4, 5);
        Steps::Sound(CallSound(), 0.25f, 1.0f, 0.6f);
        co_yield StartCoroutine(MakeSummonNearRoutine(QuakeSwarmAction::kSwarmKind, true, point).Get());
    }
    SwarmEffect* guard = GuardCaller(this);
    guard->evasionBonus = effectSettingA;
    guard->counterBonus = effectSettingB;
    co_yield Steps::WaitSeconds(0.5f);
}

pravix::Routine SquadSummonAction::SummonSquad(int32_t (*pickKind)(SquadSummonAction*))
{
    AimAtFreeCell();
    for (int32_t n = 0; n < summonTotal; n++)
    {
        const TessalyEngine::Vector2 point = RollScatterPoint(-1, 2, -1, 2);
        co_yield StartCoroutine(MakeSummonNearRoutine(pickKind(this), false, point).Get());
        co_yield Steps::WaitSeconds(0.3f);
    }
    co_yield Steps::WaitSeconds(0.4f);
}

pravix::Routine SquadSummonAction::MakeActionRoutine(StrikeRecord*)
{
    return SummonSquad([](SquadSummonAction* squad) { return squad->summonKind; });
}

MixedSquadSummonAction::MixedSquadSummonAction()
{
    summonKinds = pravix::Array<int32_t>::From({23, 23, 23, 23});
}

pravix::Routine MixedSquadSummonAction::MakeActionRoutine(StrikeRecord*)
{
    return SummonSquad(
        [](SquadSummonAction* squad)
        {
            pravix::Ref<pravix::Array<int32_t>> kinds = static_cast<MixedSquadSummonAction*>(squad)->summonKinds;
            return (*kinds)[TessalyEngine::Random::Range(0, kinds->Length())];
        });
}

pravix::Routine SummonPairAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    for (int32_t i = 0; i < summonRepeats; i++)
    {
        Steps::Animation(this, SummonPose(), true);
        Steps::Sound(SummonSound(), 0.36f, 1.0f, 0.44f);
        co_yield Steps::WaitForFrame(this, 5);
        co_yield StartCoroutine(MakeSummonNearRoutine(summonIndex, false, RollScatterPoint(-4, 5, -1, 2)).Get());
        co_yield Steps::WaitForEnd(this);
    }
}

pravix::Routine FixedQuakeSummonAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, QuakeSwarmAction::QuakeAnimation(), true);
    Steps::Sound(QuakeSwarmAction::QuakeSound(), 0.4f, 1.0f, 0.11f);
    co_yield Steps::WaitForFrame(this, 5);
    Steps::Sound(ImpactSound(), 0.5f, 1.0f, 0);
    // All in this frame, the amount fixed by the action's bounds whatever the unit's attack.
    pravix::Ref<ResolverList> struck = PartyAroundTarget(this);
    for (int32_t i = 0; i < struck->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = (*struck)[i];
        NumberedEffect(QuakeEffect(), target);
        Steps::Knockback(this, target, knockbackCells);
        Steps::Strike(this, target, TessalyEngine::Random::Range(quakeMin, quakeMax), pravix::Ref<GridUnit>(owner));
    }
    for (int32_t n = 0; n < 4; n++)
        co_yield StartCoroutine(MakeSummonNearRoutine(kSummonKind, false, RollScatterPoint(-2, 3, -2, 3)).Get());
    co_yield Steps::WaitSeconds(1.0f);
}
} // namespace Game
