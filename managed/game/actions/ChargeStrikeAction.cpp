#include "managed/game/actions/ChargeStrikeAction.h"

#include <string>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EvadableStrikeNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(ChargeStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{

// The computer player's first weighted action, none for a unit without one.
AiActionWeight* ChargeFirstWeight(ActionScriptBase* action)
{
    UnitAI* ai = pravix::Ref<GridUnit>(action->owner)->GetComponent<UnitAI>();
    if (ai == nullptr || ai->actionWeights == nullptr || ai->actionWeights->Length() == 0)
        return nullptr;
    return (*ai->actionWeights)[0];
}
} // namespace

pravix::Routine ChargeStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    if (pravix::Ref<GridUnit>(owner)->GetComponent<ChargeEffect>() == nullptr)
        co_yield ChargeRoutine();
    else
        co_yield ReleaseRoutine();
}

pravix::Routine ChargeStrikeAction::ChargeRoutine()
{
    co_yield Steps::SpokenReaction(this, 84);
    Steps::Animation(this, ChargeAnimation(), true);
    Steps::NumberedVoice(WhooshPrefix(), 3, 0.45f, 1.0f, 0.32f);
    co_yield Steps::WaitForEnd(this);
    pravix::Ref<GridUnit> unit = owner;
    AttachTimedEffect<ChargeEffect>("ChargeEffect", false, unit->GetInfo(), unit->GetGroup(), -1)->amountPerAlly =
        chargeValue;
    cooldown = 0;
    // A unit without a computer player, or one without weights, charges all the same.
    if (AiActionWeight* first = ChargeFirstWeight(this))
    {
        savedWeight = first->weight;
        first->weight = 1.0f;
        unit->GetComponent<UnitAI>()->usePreferredAction = false;
    }
    co_yield Steps::WaitSeconds(1.0f);
}

pravix::Routine ChargeStrikeAction::ReleaseRoutine()
{
    pravix::Ref<ChargeEffect> charging = pravix::Ref<GridUnit>(owner)->GetComponent<ChargeEffect>();
    Steps::Note([] { return std::string("end ChargeEffect"); });
    co_yield StartCoroutine(charging->EndRoutine().Get());
    co_yield Steps::WindUp(this, ReleaseAnimation(), EvadableStrikeNames::FirstAttackSound(), 0.7f, 0, 8);
    Steps::Sound(EvadableStrikeNames::SecondAttackSound(), 0.6f, 1.0f, 0);
    pravix::Ref<ActionResolver> struck = Steps::LookUpTarget(this);
    Steps::HurtEffectAt(struck);
    Steps::Strike(this, struck, Steps::DamageRoll(this, power), owner);
    co_yield Steps::WaitSeconds(0.01f);
    if (AiActionWeight* first = ChargeFirstWeight(this))
    {
        first->weight = savedWeight;
        pravix::Ref<GridUnit>(owner)->GetComponent<UnitAI>()->usePreferredAction = true;
    }
    co_yield Steps::WaitSeconds(1.0f);
}
} // namespace Game
