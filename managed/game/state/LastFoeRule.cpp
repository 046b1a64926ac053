#include "managed/game/state/LastFoeRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Object.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(LastFoeRule, Game::ConditionRule) {}

namespace Game
{
void LastFoeRule::Check()
{
    if (FirstMarked() == nullptr)
    {
        achievable = false;
        return;
    }
    if (GameStateHub::Instance()->ListActiveSideOneUnits()->Count() <= 1)
        SetCompleted(true);
}
} // namespace Game
