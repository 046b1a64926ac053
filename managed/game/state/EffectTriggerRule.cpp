#include "managed/game/state/EffectTriggerRule.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(EffectTriggerRule, Game::ConditionRule) {}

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
