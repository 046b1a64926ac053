#include "managed/game/state/DefeatTypeFirstRoundRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(DefeatTypeFirstRoundRule, Game::DefeatTypeRule) {}

namespace Game
{
void DefeatTypeFirstRoundRule::Check()
{
    if (Round() > 1)
        achievable = false;
}
} // namespace Game
