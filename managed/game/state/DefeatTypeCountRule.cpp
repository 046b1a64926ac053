#include "managed/game/state/DefeatTypeCountRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(DefeatTypeCountRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void DefeatTypeCountRule::Begin()
{
    RestoreSavedLanguage();
}

void DefeatTypeCountRule::ReportDefeat(int32_t defeatedType)
{
    CountTowards(count, target, defeatedType == typeId && achievable);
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
