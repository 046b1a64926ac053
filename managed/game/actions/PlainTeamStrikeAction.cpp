#include "managed/game/actions/PlainTeamStrikeAction.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(PlainTeamStrikeAction, Game::TeamStrikeAction) {}

namespace Game
{
pravix::Routine PlainTeamStrikeAction::MakeAttackDisplayRoutine(GridUnit* unit, int32_t amount, int32_t visualOnly,
                                                                int32_t supporterCount, UnitList* supporters, float x,
                                                                float y)
{
    return MakeMeleeAttackDisplayRoutine(unit, amount, visualOnly, supporterCount, supporters, x, y);
}
} // namespace Game
