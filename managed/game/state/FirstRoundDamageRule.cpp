#include "managed/game/state/FirstRoundDamageRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Object.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(FirstRoundDamageRule, Game::ConditionRule) {}

namespace Game
{
void FirstRoundDamageRule::Check()
{
    if (Round() != 1)
    {
        achievable = false;
        return;
    }
    GridUnit* first = FirstMarked();
    if (first != nullptr && first->GetInfo()->health < first->GetInfo()->maxHealth)
        SetCompleted(true);
}
} // namespace Game
