#include "managed/game/state/DirectGoalRules.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(DefeatMarkedWithComponentRule, Game::ConditionRule) {}
GAME_CLASS(EffectDefeatRule, Game::ConditionRule) {}
GAME_CLASS(EffectDefeatMarkedRule, Game::ConditionRule) {}
GAME_CLASS(EffectTriggerRule, Game::ConditionRule) {}
GAME_CLASS(AreaEffectRule, Game::ConditionRule) {}

namespace Game
{
pravix::String* EffectTriggerRule::GetDescription()
{
    GridUnit* first = FirstMarked();
    if (first == nullptr)
        return GetText();
    return Replace(GetText(), GoalTexts::MarkedTypePlaceholder(), TypeName(first->contentIndex, false));
}
} // namespace Game
