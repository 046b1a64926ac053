#include "managed/game/state/MarkedLastRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Object.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/StandingOpponents.h"

GAME_CLASS(MarkedLastRule, Game::ConditionRule) {}

namespace Game
{
void MarkedLastRule::Check()
{
    GridUnit* first = FirstMarked();
    if (first == nullptr)
        return;
    const bool othersStand = StandingOpponents::AnyStandingOpponent(false, true);
    if (first->GetInfo()->health <= 0 && othersStand)
        achievable = false;
    if (achievable && StandingOpponents::AnyStandingOpponent(true, true) && !othersStand)
        SetCompleted(true);
}
} // namespace Game
