#include "managed/game/state/DefeatReportRules.h"
#include "managed/game/core/TextJoin.h"

#include <algorithm>

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(DefeatMarkedWithKindRule, Game::ConditionRule) {}
GAME_CLASS(KindDefeatCountRule, Game::ConditionRule) {}
GAME_CLASS(SpecialDefeatCountRule, Game::ConditionRule) {}
GAME_CLASS(DefeatTypeRule, Game::ConditionRule) {}
GAME_CLASS(DefeatTypeFirstRoundRule, Game::DefeatTypeRule) {}
GAME_CLASS(DefeatTypeCountRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void DefeatMarkedWithKindRule::ReportDefeat(String* name)
{
    if (*name == *subject && !completed)
        SetCompleted(true);
}

String* DefeatMarkedWithKindRule::GetDescription()
{
    return Replace(GetText(), GoalTexts::ItemPlaceholder(), LocalizedSubject(subject));
}

void KindDefeatCountRule::ReportDefeat(String* name)
{
    if (*name == *subject)
        count++;
    if (count >= target)
        SetCompleted(true);
}

String* KindDefeatCountRule::GetProgressText()
{
    return ProgressLine(GetDescription(), std::min(count, target), target);
}

String* KindDefeatCountRule::GetDescription()
{
    return Replace(ReplaceNumber(GetText(), target), GoalTexts::ItemPlaceholder(), LocalizedSubject(subject));
}

void SpecialDefeatCountRule::ReportDefeat()
{
    count++;
    if (count >= target)
        SetCompleted(true);
}

String* SpecialDefeatCountRule::GetProgressText()
{
    if (completed)
        return GetDescription();
    return ProgressLine(GetDescription(), count, target);
}

void DefeatTypeFirstRoundRule::Check()
{
    if (Round() > 1)
        achievable = false;
}

void DefeatTypeCountRule::Begin()
{
    RestoreSavedLanguage();
}

void DefeatTypeCountRule::ReportDefeat(int32_t defeatedType)
{
    if (defeatedType == typeId && achievable)
        count++;
    if (count >= target)
        SetCompleted(true);
}

String* DefeatTypeCountRule::TypeDisplayName()
{
    return TypeName(typeId, target >= 2);
}

String* DefeatTypeCountRule::GetProgressText()
{
    String* counted =
        JoinTexts({pravix::Int32::ToString(count), GoalTexts::Divider(), pravix::Int32::ToString(target)});
    return Replace(GetText(), GoalTexts::TypePlaceholder(), TypeDisplayName())
        ->Replace(GoalTexts::NumberPlaceholder(), counted);
}

String* DefeatTypeCountRule::GetDescription()
{
    return ReplaceNumber(Replace(GetText(), GoalTexts::TypePlaceholder(), TypeDisplayName()), target);
}
} // namespace Game
