#include "managed/game/state/MarkedUnitRules.h"
#include "managed/game/core/TextJoin.h"

#include <algorithm>

#include "Platform/Pravix/Number.h"
#include "managed/engine/Object.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(OnlyMarkedLeftRule, Game::ConditionRule) {}
GAME_CLASS(DefeatTypeByRoundRule, Game::ConditionRule) {}
GAME_CLASS(SpareMarkedRule, Game::ConditionRule) {}
GAME_CLASS(MarkedLastRule, Game::ConditionRule) {}
GAME_CLASS(DefeatMarkedFirstRule, Game::ConditionRule) {}
GAME_CLASS(FirstRoundDamageRule, Game::ConditionRule) {}
GAME_CLASS(LastFoeRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

namespace
{
bool IsPresent(GridUnit* unit)
{
    return TessalyEngine::Object::IsAlive(unit) && unit->GetInfo()->GetEnabled();
}

// An opposing unit still standing; the strict test also wants it present and enabled.
bool IsStandingOpponent(GridUnit* unit, bool strict)
{
    if (strict && !IsPresent(unit))
        return false;
    ActionResolver* info = unit->GetInfo();
    return info->group == 1 && info->health > 0;
}

// Whether a standing opponent of the hub is (or is not) a marked unit.
bool AnyStandingOpponent(bool marked, bool strict)
{
    auto* units = GameStateHub::Instance()->units.Get();
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (IsStandingOpponent(unit, strict) && ConditionRule::IsMarked(unit) == marked)
            return true;
    }
    return false;
}
} // namespace

void OnlyMarkedLeftRule::Check()
{
    auto* active = GameStateHub::Instance()->ListActiveSideOneUnits();
    for (int32_t i = 0; i < active->Count(); i++)
        if (!IsMarked((*active)[i]))
            return;
    SetCompleted(true);
}

void DefeatTypeByRoundRule::Begin()
{
    RestoreSavedLanguage();
}

void DefeatTypeByRoundRule::Check()
{
    if (roundLimit < Round())
    {
        achievable = false;
        return;
    }
    current = 0;
    auto* units = GameStateHub::Instance()->units.Get();
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (IsPresent(unit) && unit->GetInfo()->group == 1 && unit->contentIndex == typeId &&
            unit->GetInfo()->health > 0)
            current++;
    }
    peak = std::max(peak, current);
    if (peak > 0 && current == 0)
        SetCompleted(true);
}

String* DefeatTypeByRoundRule::GetProgressText()
{
    String* rounds =
        JoinTexts({pravix::Int32::ToString(Round()), GoalTexts::Divider(), pravix::Int32::ToString(roundLimit)});
    String* text = GetText()->Replace(GoalTexts::NumberPlaceholder(), rounds);
    text = JoinTexts({Replace(text, GoalTexts::SubjectPlaceholder(), TypeName(typeId, true)), GoalTexts::Separator()});
    if (peak > 0)
        text = JoinTexts({text, pravix::Int32::ToString(current), GoalTexts::Divider(), pravix::Int32::ToString(peak),
                          TextOrEmpty(GoalTexts::UnitWordKey(), GoalTexts::GoalTable())});
    return text;
}

String* DefeatTypeByRoundRule::GetDescription()
{
    return Replace(ReplaceNumber(GetText(), roundLimit), GoalTexts::SubjectPlaceholder(), TypeName(typeId, true));
}

void SpareMarkedRule::Check()
{
    GridUnit* first = FirstMarked();
    if (first == nullptr)
        return;
    const bool othersStand = AnyStandingOpponent(false, false);
    ActionResolver* info = first->GetInfo();
    if (info->health < info->maxHealth && othersStand)
        achievable = false;
    if (achievable && AnyStandingOpponent(true, false) && !othersStand)
        SetCompleted(true);
}

void MarkedLastRule::Check()
{
    GridUnit* first = FirstMarked();
    if (first == nullptr)
        return;
    const bool othersStand = AnyStandingOpponent(false, true);
    if (first->GetInfo()->health <= 0 && othersStand)
        achievable = false;
    if (achievable && AnyStandingOpponent(true, true) && !othersStand)
        SetCompleted(true);
}

void DefeatMarkedFirstRule::Check()
{
    GridUnit* first = FirstMarked();
    if (first != nullptr && first->GetInfo()->health > 0)
    {
        if (GameStateHub::Instance()->ListActiveSideOneUnits()->Count() <= 1)
            achievable = false;
        return;
    }
    if (achievable)
        SetCompleted(true);
}

void FirstRoundDamageRule::Check()
{
    if (Round() != 1)
    {
        achievable = false;
        return;
    }
    GridUnit* first = FirstMarked();
    if (first != nullptr && first->GetInfo()->health < first->GetInfo()->maxHealth)
        SetCompleted(true);
}

void LastFoeRule::Check()
{
    if (FirstMarked() == nullptr)
    {
        achievable = false;
        return;
    }
    if (GameStateHub::Instance()->ListActiveSideOneUnits()->Count() <= 1)
        SetCompleted(true);
}
} // namespace Game
