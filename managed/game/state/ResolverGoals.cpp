#include "managed/game/state/ResolverGoals.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/DefeatMarkedWithKindRule.h"
#include "managed/game/state/DefeatTypeCountRule.h"
#include "managed/game/state/DefeatTypeRule.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/HealTotalRule.h"
#include "managed/game/state/HitMarkedEveryRoundRule.h"
#include "managed/game/state/KindDefeatCountRule.h"
#include "managed/game/state/KindHitsMarkedEveryRoundRule.h"
#include "managed/game/state/KindHitsMarkedRoundsRule.h"
#include "managed/game/state/KindNeverHitsMarkedRule.h"
#include "managed/game/state/SpecialDefeatCountRule.h"

namespace Game
{
namespace
{
// Goals compare units by the object name of a unit of member 15, else by its member id's decimal text.
pravix::String* UnitKey(GridUnit* unit)
{
    return unit->memberId == GridUnit::kMemberlessId ? unit->GetName() : pravix::Int32::ToString(unit->memberId);
}

// Each stage goal of the class, in list order.
template <class Rule, class Call> void ForEachGoal(Call call)
{
    pravix::List<pravix::Ref<ConditionRule>>* goals = ConditionRule::GetStageGoals();
    for (int32_t i = 0; goals != nullptr && i < goals->Count(); i++)
        if (auto* goal = pravix::As<Rule>((*goals)[i].Get()))
            call(goal);
}

// The source and then each credited unit.
template <class Call> void ForEachCredited(ActionPayload* payload, Call call)
{
    if (payload->source != nullptr)
        call(payload->source.Get());
    for (int32_t i = 0; payload->sharedCredit.Get() != nullptr && i < payload->sharedCredit->Count(); i++)
        call((*payload->sharedCredit)[i].Get());
}

bool IsMarked(GridUnit* unit)
{
    GameContentLists* lists = GameContentLists::Instance();
    return unit != nullptr && lists != nullptr && lists->markedUnits.Get() != nullptr &&
           lists->markedUnits->Contains(unit);
}
} // namespace

void ResolverGoals::ReportHeal(int32_t amount)
{
    ForEachGoal<HealTotalRule>([&](HealTotalRule* goal) { goal->ReportHeal(amount); });
}

void ResolverGoals::ReportMarkedHit(ActionPayload* payload, GridUnit* target)
{
    // The lists are asked only when the stage has such a goal.
    ForEachGoal<KindNeverHitsMarkedRule>(
        [&](KindNeverHitsMarkedRule* goal)
        {
            if (IsMarked(target))
                ForEachCredited(payload, [&](GridUnit* unit) { goal->ReportHit(UnitKey(unit)); });
        });
}

void ResolverGoals::ReportHit(ActionPayload* payload, GridUnit* target)
{
    ForEachGoal<KindHitsMarkedRoundsRule>(
        [&](KindHitsMarkedRoundsRule* goal)
        { ForEachCredited(payload, [&](GridUnit* unit) { goal->ReportHit(unit, target); }); });
    ForEachGoal<KindHitsMarkedEveryRoundRule>(
        [&](KindHitsMarkedEveryRoundRule* goal)
        { ForEachCredited(payload, [&](GridUnit* unit) { goal->ReportHit(unit, target); }); });
    ForEachGoal<HitMarkedEveryRoundRule>([&](HitMarkedEveryRoundRule* goal) { goal->ReportHit(target); });
}

void ResolverGoals::ReportDefeat(ActionPayload* payload, GridUnit* fallen, int32_t fallenGroup)
{
    if (payload->countsForGoal)
        ForEachGoal<SpecialDefeatCountRule>([](SpecialDefeatCountRule* goal) { goal->ReportDefeat(); });
    ForEachGoal<DefeatMarkedWithKindRule>(
        [&](DefeatMarkedWithKindRule* goal)
        {
            if (IsMarked(fallen))
                ForEachCredited(payload, [&](GridUnit* unit) { goal->ReportDefeat(UnitKey(unit)); });
        });
    if (fallenGroup != 1 || fallen == nullptr)
        return;
    ForEachGoal<KindDefeatCountRule>(
        [&](KindDefeatCountRule* goal)
        { ForEachCredited(payload, [&](GridUnit* unit) { goal->ReportDefeat(UnitKey(unit)); }); });
    // The first-round kind is a type goal too: one call reaches both.
    ForEachGoal<DefeatTypeRule>([&](DefeatTypeRule* goal) { goal->ReportDefeat(fallen->contentIndex); });
    GridUnit* source = payload->source;
    if (source != nullptr && source->GetGroup() == 0)
        ForEachGoal<DefeatTypeCountRule>([&](DefeatTypeCountRule* goal) { goal->ReportDefeat(fallen->contentIndex); });
}
} // namespace Game
