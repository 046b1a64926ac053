#include "managed/game/actions/DistanceTeamStrikeAction.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(DistanceTeamStrikeAction, Game::TeamStrikeAction) {}

namespace Game
{
pravix::Routine DistanceTeamStrikeAction::MakeAttackDisplayRoutine(GridUnit* unit, int32_t amount, int32_t visualOnly,
                                                                   int32_t supporterCount, UnitList* supporters,
                                                                   float x, float y)
{
    return MakeRangedAttackDisplayRoutine(unit, amount, visualOnly, supporterCount, supporters, x, y);
}
} // namespace Game
