#include "managed/game/state/KindDefeatCountRule.h"

#include <algorithm>

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(KindDefeatCountRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void KindDefeatCountRule::ReportDefeat(String* name)
{
    CountTowards(count, target, *name == *subject);
}

String* KindDefeatCountRule::GetProgressText()
{
    return ProgressLine(GetDescription(), std::min(count, target), target);
}

String* KindDefeatCountRule::GetDescription()
{
    return Replace(ReplaceNumber(GetText(), target), GoalTexts::ItemPlaceholder(), LocalizedSubject(subject));
}
} // namespace Game
