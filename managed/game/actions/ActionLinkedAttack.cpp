#include <string>

#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
using TessalyEngine::Object;

namespace
{

// The action the member's slot-2 item grants, as its stat block names it; none without the item.
ActionScriptBase* GrantedWeaponAction(GridUnit* attacker)
{
    if (!Object::IsAlive(attacker->member) || attacker->member->equipment.Get() == nullptr)
        return nullptr;
    pravix::Ref<GameItem> item;
    if (!attacker->member->equipment->TryGetValue(MemberItem::kActionSlot, item) || !Object::IsAlive(item))
        return nullptr;
    ActionScriptBase* granted = item->GetTotalStats()->grantedAction;
    return Object::IsAlive(granted) ? granted : nullptr;
}

// The attacker's own action of the same shown name as the granted one.
ActionScriptBase* OwnCopyOf(GridUnit* attacker, ActionScriptBase* granted)
{
    if (attacker->actions.Get() == nullptr)
        return nullptr;
    pravix::String* name = granted->GetLocalizedName();
    for (int32_t i = 0; i < attacker->actions->Count(); i++)
    {
        ActionScriptBase* action = (*attacker->actions)[i];
        if (Object::IsAlive(action) && action->GetLocalizedName()->Equals(name))
            return action;
    }
    return nullptr;
}

bool ReachAlike(float a, float b)
{
    return (a > 1 && b > 1) || (a == 1 && b == 1);
}
} // namespace

pravix::Routine ActionScriptBase::MakeAttackDisplayRoutine(GridUnit* attacker, int32_t damage, int32_t displayOnly,
                                                           int32_t chain, UnitList* list, float x, float y)
{
    if (range > 1)
        return MakeRangedAttackDisplayRoutine(attacker, damage, displayOnly, chain, list, x, y);
    return MakeMeleeAttackDisplayRoutine(attacker, damage, displayOnly, chain, list, x, y);
}

int32_t ActionScriptBase::RollWeaponPower(ActionScriptBase* weapon, GridUnit* attacker)
{
    const float share = Object::IsAlive(weapon->sourceItem) ? weapon->sourceItem->GetTotalStats()->actionPower : 0.0f;
    const int32_t grown = TessalyEngine::Mathf::RoundToInteger(share * static_cast<float>(weapon->alternateValue)) +
                          weapon->alternateValue;
    float scale = 1;
    if (Object::IsAlive(attacker->member))
        scale += attacker->member->GetStatBonusB() + attacker->member->GetStatBonus();
    return static_cast<int32_t>(static_cast<float>(grown) * scale) +
           TessalyEngine::Random::Range(attacker->attackValue, attacker->attackValueB);
}

pravix::Routine ActionScriptBase::MakeLinkedAttackRoutine(GridUnit* attackerArgument, float x, float y)
{
    pravix::Ref<GridUnit> attacker = attackerArgument;
    pravix::Ref<ActionScriptBase> granted = GrantedWeaponAction(attacker);
    pravix::Ref<ActionScriptBase> weapon;
    if (granted != nullptr && ReachAlike(range, granted->range))
        weapon = OwnCopyOf(attacker, granted);
    if (weapon != nullptr)
    {
        const int32_t power = RollWeaponPower(weapon, attacker);
        ActionSteps::Note([&] { return "linked " + ActionSteps::NameOf(attacker) + " " + std::to_string(power); });
        charge += power;
        StartCoroutine(weapon->MakeAttackDisplayRoutine(attacker, 0, 1, 1, nullptr, x, y).Get());
        weapon->charge = 0;
        co_return;
    }
    // Only a reach of one cell or more has a display of its own.
    if (range > 1 || range == 1)
    {
        const int32_t power = TessalyEngine::Random::Range(attacker->attackValue, attacker->attackValueB);
        ActionSteps::Note([&] { return "linked " + ActionSteps::NameOf(attacker) + " " + std::to_string(power); });
        charge += power;
        if (range > 1)
            StartCoroutine(MakeRangedAttackDisplayRoutine(attacker, 0, 1, 1, nullptr, x, y).Get());
        else
            StartCoroutine(MakeMeleeAttackDisplayRoutine(attacker, 0, 1, 1, nullptr, x, y).Get());
    }
    if (granted != nullptr)
        granted->charge = 0;
}
} // namespace Game
