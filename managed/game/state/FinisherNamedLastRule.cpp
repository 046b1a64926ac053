#include "managed/game/state/FinisherNamedLastRule.h"

#include "managed/game/content/ContentDatabase.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(FinisherNamedLastRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

int32_t FinisherNamedLastRule::CountStageNames()
{
    auto* lists = ContentDatabase::currentEntry->stringLists.Get();
    return (*lists)[GameStateHub::Instance()->stageIndex]->Count();
}

void FinisherNamedLastRule::ReportDefeat(String* name)
{
    if (*name == *subject && CountStageNames() <= 1)
        SetCompleted(true);
}

void FinisherNamedLastRule::Check()
{
    if (CountStageNames() == 0)
        achievable = false;
}

String* FinisherNamedLastRule::GetDescription()
{
    return Replace(GetText(), GoalTexts::SubjectPlaceholder(), subject);
}
} // namespace Game
