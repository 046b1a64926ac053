#include "managed/game/state/DefeatTypeByRoundRule.h"

#include <algorithm>

#include "Platform/Pravix/Number.h"
#include "managed/engine/Object.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/StandingOpponents.h"

GAME_CLASS(DefeatTypeByRoundRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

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
        if (StandingOpponents::IsPresent(unit) && unit->GetInfo()->group == 1 && unit->contentIndex == typeId &&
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
} // namespace Game
