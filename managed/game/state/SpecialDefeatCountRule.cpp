#include "managed/game/state/SpecialDefeatCountRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(SpecialDefeatCountRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void SpecialDefeatCountRule::ReportDefeat()
{
    CountTowards(count, target, true);
}

String* SpecialDefeatCountRule::GetProgressText()
{
    return ProgressUntilMet(count, target);
}
} // namespace Game
