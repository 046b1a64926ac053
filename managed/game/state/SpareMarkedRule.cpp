#include "managed/game/state/SpareMarkedRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Object.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/StandingOpponents.h"

GAME_CLASS(SpareMarkedRule, Game::ConditionRule) {}

namespace Game
{
void SpareMarkedRule::Check()
{
    GridUnit* first = FirstMarked();
    if (first == nullptr)
        return;
    const bool othersStand = StandingOpponents::AnyStandingOpponent(false, false);
    ActionResolver* info = first->GetInfo();
    if (info->health < info->maxHealth && othersStand)
        achievable = false;
    if (achievable && StandingOpponents::AnyStandingOpponent(true, false) && !othersStand)
        SetCompleted(true);
}
} // namespace Game
