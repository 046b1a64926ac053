#include "managed/game/actions/TwinTeamStrikeAction.h"

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(TwinTeamStrikeAction, Game::TeamStrikeAction) {}

namespace Game
{
namespace
{
using TessalyEngine::Object;
using TessalyEngine::Vector3;
} // namespace

pravix::Routine TwinTeamStrikeAction::MakeFollowUpRoutine(ActionResolver* targetArgument, UnitList* supportersArgument)
{
    pravix::Ref<ActionResolver> target = targetArgument;
    pravix::Ref<UnitList> supporters = supportersArgument;
    pravix::Ref<GridUnit> unit = owner;
    const int32_t count = supporters->Count();
    co_yield StartCoroutine(MakeDoneWaitRoutine().Get());
    if (NamedAction(unit, FirstTwinText()) != nullptr && TessalyEngine::Random::Range(0.0f, 1.0f) <= kMarkChance)
        AttachTimedEffect<TargetMarkEffect>("TargetMarkEffect", true, target, unit->GetGroup(), 1);
    if (ActionScriptBase* guard = NamedAction(unit, SecondTwinText()))
        guard->charge = guard->GetScaledValue();
    CountTeamStrike(count);
    RestorePower();
    TellFinisherGoals(target, supporters, true);
    TellTeamKillGoals(target, count);
    ChargePenalty(target, count);
    co_yield StartCoroutine(MakeTrackedMarkRoutine(target, count).Get());
}

TeamStrikeAction::SwingStyle TwinTeamStrikeAction::OwnSwing(GridUnit* unit)
{
    return {.withCounter = true,
            .criticalBonus = NamedAction(unit, FirstTwinText()) != nullptr ? kCriticalBonus : 0.0f};
}

pravix::Routine TwinTeamStrikeAction::MakeSwingRoutine(GridUnit* unitArgument)
{
    pravix::Ref<GridUnit> unit = unitArgument;
    Steps::Sound(TwinSound(), 0.3f, 1.0f, 1.44f);
    Steps::Sound(TwinSound(), 0.3f, 1.0f, 1.76f);
    Steps::Sound(ClashSound(), 0.3f, 1.0f, 1.6f);
    Steps::Sound(TwinSecondSound(), 0.6f, 1.0f, 1.8f);
    co_yield WaitFrame(this, unit, StrikeFrame("05"));
    const float sx = unit->body->GetLocalScale().x;
    SwungSprite first(SpawnItemSprite(unit));
    SwungSprite second(SpawnItemSprite(unit));
    first.Place(8 * sx, 9);
    first.moved->SetLocalScale(Vector3(sx, -1, 0));
    second.Place(-8 * sx, 9);
    second.moved->SetLocalScale(Vector3(-sx, -1, 0));
    co_yield WaitFrame(this, unit, StrikeFrame("09"));
    first.Place(0, -1);
    second.Place(0, -1);
    co_yield WaitFrame(this, unit, StrikeFrame("13"));
    Object::DestroyImmediate(first.sprite);
    Object::DestroyImmediate(second.sprite);
    co_yield StartCoroutine(unit->view->MakeAnimationRoutine().Get());
}
} // namespace Game
