#include "managed/game/state/ActionUseCountRule.h"

#include <algorithm>

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(ActionUseCountRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void ActionUseCountRule::Begin()
{
    auto* roster = PlayerProfile::Instance()->roster.Get();
    for (int32_t i = 0; i < roster->Count(); i++)
    {
        auto* actions = (*roster)[i]->actions.Get();
        for (int32_t j = 0; j < actions->Count(); j++)
        {
            ActionScriptBase* action = (*actions)[j];
            if (*action->GetGameObject()->GetName() == *subject)
                actionName = action->GetLocalizedName();
        }
        if (!String::IsNullOrEmpty(actionName))
            return;
    }
}

void ActionUseCountRule::ReportUse(String* name)
{
    CountTowards(count, target, *name == *subject);
}

String* ActionUseCountRule::GetProgressText()
{
    return ProgressLine(GetDescription(), std::min(count, target), target);
}

String* ActionUseCountRule::GetDescription()
{
    String* name = actionName.Get() == nullptr ? String::Empty() : actionName.Get();
    return Replace(ReplaceNumber(GetText(), target), GoalTexts::ActionPlaceholder(), name);
}
} // namespace Game
