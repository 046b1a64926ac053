#include "managed/game/state/FinisherLastRule.h"

#include "managed/game/content/ContentDatabase.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(FinisherLastRule, Game::ConditionRule) {}

namespace Game
{
void FinisherLastRule::ReportDefeat()
{
    if (GameStateHub::Instance()->ListActiveSideOneUnits()->Count() <= 1)
        SetCompleted(true);
}
} // namespace Game
