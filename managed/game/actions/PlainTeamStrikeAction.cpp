#include "managed/game/actions/PlainTeamStrikeAction.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/TeamMember.h"

GAME_CLASS(PlainTeamStrikeAction, Game::TeamStrikeAction) {}

namespace Game
{
namespace
{
using UnitList = pravix::List<pravix::Ref<GridUnit>>;
} // namespace

// The bonus its power takes from the member.
float PlainTeamStrikeAction::StrikeBonus(TeamMember* member)
{
    return member->GetStatBonusH();
}

pravix::Routine PlainTeamStrikeAction::MakeAttackDisplayRoutine(GridUnit* unit, int32_t amount, int32_t visualOnly,
                                                                int32_t supporterCount, UnitList* supporters, float x,
                                                                float y)
{
    return MakeMeleeAttackDisplayRoutine(unit, amount, visualOnly, supporterCount, supporters, x, y);
}
} // namespace Game
