#include "managed/game/state/DefeatsInOneRoundRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(DefeatsInOneRoundRule, Game::ConditionRule) {}

namespace Game
{
void DefeatsInOneRoundRule::Begin()
{
    lastRound = Round();
    baseline = GameStateHub::Instance()->defeatCount;
}

void DefeatsInOneRoundRule::Check()
{
    if (Round() == lastRound)
        return;
    lastRound = Round();
    const int32_t defeats = GameStateHub::Instance()->defeatCount;
    if (defeats == baseline)
        return;
    if (defeats - baseline >= target)
        SetCompleted(true);
    baseline = defeats;
}

void DefeatsInOneRoundRule::Finish()
{
    if (GameStateHub::Instance()->defeatCount - baseline >= target)
        SetCompleted(true);
    closed = true;
}
} // namespace Game
