#include "managed/game/state/CollectCountRule.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(CollectCountRule, Game::ConditionRule) {}

namespace Game
{
void CollectCountRule::ReportCollected(pravix::String* name)
{
    if (!name->ToLowerInvariant()->Contains(subject->ToLowerInvariant()))
        return;
    CountTowards(count, target, true);
}

pravix::String* CollectCountRule::CollectibleName()
{
    pravix::String* nameKey = pravix::String::Concat(GoalTexts::CollectiblePrefix(), subject);
    if (target >= 2)
        nameKey = pravix::String::Concat(nameKey, GoalTexts::PluralSuffix());
    return TextOrEmpty(nameKey, GoalTexts::CollectibleTable());
}

pravix::String* CollectCountRule::GetProgressText()
{
    return ProgressLine(GetDescription(), count, target);
}

pravix::String* CollectCountRule::GetDescription()
{
    return Replace(ReplaceNumber(GetText(), target), GoalTexts::SubjectPlaceholder(), CollectibleName());
}
} // namespace Game
