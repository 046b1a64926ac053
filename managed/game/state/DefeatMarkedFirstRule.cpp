#include "managed/game/state/DefeatMarkedFirstRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Object.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(DefeatMarkedFirstRule, Game::ConditionRule) {}

namespace Game
{
void DefeatMarkedFirstRule::Check()
{
    GridUnit* first = FirstMarked();
    if (first != nullptr && first->GetInfo()->health > 0)
    {
        if (GameStateHub::Instance()->ListActiveSideOneUnits()->Count() <= 1)
            achievable = false;
        return;
    }
    if (achievable)
        SetCompleted(true);
}
} // namespace Game
