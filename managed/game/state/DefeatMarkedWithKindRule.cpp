#include "managed/game/state/DefeatMarkedWithKindRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(DefeatMarkedWithKindRule, Game::ConditionRule) {}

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
} // namespace Game
