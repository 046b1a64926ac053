#include "managed/game/actions/BoostHealStanceActions.h"

#include <string>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/KillRewardStanceEffect.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(EmpowerAction, Game::ActionScriptBase) {}
GAME_CLASS(SquadRallyAction, Game::ActionScriptBase) {}
GAME_CLASS(ChargeReactionAction, Game::TriggeredActionBase) {}
GAME_CLASS(SecondWindAction, Game::ActionScriptBase) {}
GAME_CLASS(MassHealAction, Game::ActionScriptBase) {}
GAME_CLASS(HexAction, Game::ActionScriptBase) {}
GAME_CLASS(FortifyAction, Game::ActionScriptBase) {}
GAME_CLASS(StanceToggleAction, Game::ActionScriptBase) {}
GAME_CLASS(NoOpBehaviour, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
// The resolver of whoever stands on the acting unit's own cell.
ActionResolver* OwnResolver(ActionScriptBase* action)
{
    pravix::Ref<GridUnit> unit = action->owner;
    return ActionSteps::OccupantAt(TessalyEngine::Vector2(unit->cellX, unit->cellY));
}

int32_t GroupOf(ActionScriptBase* action)
{
    return pravix::Ref<GridUnit>(action->owner)->GetGroup();
}

void Boost(ActionScriptBase* action, ActionResolver* on, int32_t turns, float factor)
{
    AttachTimedEffect<RecoveryBoostEffect>("RecoveryBoostEffect", false, on, GroupOf(action), turns)->factor = factor;
}
} // namespace

pravix::Routine EmpowerAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Animation(this, BoostWindUpAnimation(), true);
    ActionSteps::Sound(OwnSound(), 0.52f, 1.0f, 0.16f);
    co_yield ActionSteps::WaitForEnd(this);
    EmpowermentEffect* effect = AttachTimedEffect<EmpowermentEffect>(
        "EmpowermentEffect", false, ActionSteps::LookUpTarget(this), GroupOf(this), effectTurns);
    effect->powerScale = effectFactor;
    effect->moveBonus = effectValue;
}

pravix::Routine SquadRallyAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, BoostWindUpAnimation(), true);
    ActionSteps::Sound(OwnSound(), 0.5f, 1.0f, 0.22f);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> rallied =
        GameStateHub::Instance()->FindUnitsInSquare(1, 1, targetCell.x, targetCell.y);
    rallied->Add(target);
    co_yield ActionSteps::WaitForEnd(this);
    // One boost per rallied unit, all on the acting unit.
    for (int32_t i = 0; i < rallied->Count(); i++)
        Boost(this, pravix::Ref<GridUnit>(owner)->GetInfo(), effectTurns, effectFactor);
    co_yield ActionSteps::WaitSeconds(0.5f);
}

pravix::Routine ChargeReactionAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    ActionSteps::Note([] { return std::string("charge reaction"); });
    MessageFeed* feed = MessageFeed::Instance();
    if (TessalyEngine::Object::IsAlive(feed))
        feed->ShowText(LanguageSettings::Instance()->GetTextOr(ChargeTextKey(), TextTable(), pravix::String::Empty()),
                       false);
    // A unit without a roster member has no stat to charge by.
    pravix::Ref<TeamMember> member = unit->member;
    unit->AdvanceActionCounters(TessalyEngine::Object::IsAlive(member) ? member->GetScaledStat() : 0);
    co_return;
}

pravix::Routine SecondWindAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    pravix::Ref<ActionResolver> own = OwnResolver(this);
    ActionSteps::Sound(OwnSound(), 0.7f, 1.0f, 0.2f);
    ActionSteps::Animation(this, OwnAnimation(), true);
    co_yield ActionSteps::WaitForEnd(this);
    co_yield SupportSteps::Resolve(this, own, SupportSteps::HealAmount(own, healFactor));
    Boost(this, own, effectTurns, effectFactor);
    co_yield ActionSteps::WaitSeconds(1.0f);
}

pravix::Routine MassHealAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, OwnAnimation(), true);
    ActionSteps::Sound(OwnSound(), 0.7f, 1.0f, 0.4f);
    co_yield ActionSteps::WaitForEnd(this);
    pravix::Ref<pravix::List<TessalyEngine::Vector2>> cells = pravix::Ref<GridUnit>(owner)->targetCells;
    for (int32_t i = 0; i < cells->Count(); i++)
    {
        pravix::Ref<ActionResolver> healed = ActionSteps::OccupantAt((*cells)[i]);
        co_yield SupportSteps::Resolve(this, healed, SupportSteps::HealAmount(healed, kHealShare));
        Boost(this, healed, kEffectTurns, kEffectFactor);
    }
    co_yield ActionSteps::WaitSeconds(1.0f);
}

pravix::Routine HexAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, BoostWindUpAnimation(), true);
    ActionSteps::Sound(OwnSound(), 0.6f, 1.0f, 0.22f);
    AttachTimedEffect<HexEffect>("HexEffect", true, ActionSteps::LookUpTarget(this), GroupOf(this), effectTurns)
        ->factor = effectFactor;
    co_yield ActionSteps::WaitForEnd(this);
}

pravix::Routine FortifyAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<ActionResolver> own = OwnResolver(this);
    ActionSteps::Animation(this, OwnAnimation(), false);
    co_yield ActionSteps::WaitForEnd(this);
    AttachTimedEffect<FortifyGuardEffect>("FortifyGuardEffect", false, own, GroupOf(this), effectTurns);
    Boost(this, own, effectTurns, effectFactor);
    co_yield ActionSteps::WaitSeconds(1.0f);
    ActionSteps::Animation(this, SpriteView::IdleName(), true);
}

pravix::Routine StanceToggleAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<KillRewardStanceEffect> stance = pravix::Ref<GridUnit>(owner)->GetComponent<KillRewardStanceEffect>();
    if (TessalyEngine::Object::IsAlive(stance))
        co_yield ActionSteps::SpokenReaction(this, stance->mode == 1 ? kLeaveHealReactionId : kLeaveChargeReactionId);
    ActionSteps::Sound(OwnSound(), 0.5f, 1.0f, 0.22f);
    if (!TessalyEngine::Object::IsAlive(stance))
        // Ticks in the first part of the cycle whoever holds it, and lasts until something ends it.
        stance = AttachTimedEffect<KillRewardStanceEffect>("KillRewardStanceEffect", false, OwnResolver(this), 0, -1);
    ActionSteps::Note([] { return std::string("stance toggled"); });
    co_yield StartCoroutine(stance->MakeToggleRoutine().Get());
    co_yield ActionSteps::WaitSeconds(0.1f);
}
} // namespace Game
